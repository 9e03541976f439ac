# Sourced (not run) by wine-prefix, wine-run and wine-desktop: the Wine
# environment the Windows programs and their tests run in.
export WINEPREFIX="${WINEPREFIX:-/tmp/tolva-wine-$(id -u)}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No .NET or browser engine: Wine would offer to download them.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# Wine turns Unix file names and arguments into UTF-16 by the locale's
# character set, and the tests' Japanese names are UTF-8 on disk: on a
# machine with no locale set (C, plain ASCII, as a new one often is) they
# would not survive.
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8
