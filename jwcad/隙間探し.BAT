REM Tolva|Œ„ŠÔ’T‚µ
REM #jww
REM #cd
REM #hf
REM #h2
REM #hcŒ„ŠÔ‚ð’T‚·”ÍˆÍ‚ð‘I‘ð‚µ‚Ä‚­‚¾‚³‚¢
REM #g1
REM #gn
REM #e
@echo off
"%~dp0tolva.exe"
