REM Tolva|Œ„ŠÔ’T‚µ
REM #jww
REM #cd
REM #hf
REM #gn
REM #e
"%~dp0tolva.exe"
