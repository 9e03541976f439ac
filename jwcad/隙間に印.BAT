REM Tolva|Œ„ŠÔ‚ÉˆóiŒ„ŠÔ‚²‚Æ‚ÉÔ‚¢‰~‚ð}–Ê‚É’Ç‰Áj
REM #jww
REM #cd
REM #hf
REM #gn
REM #e
"%~dp0tolva.exe" --mark-gaps
