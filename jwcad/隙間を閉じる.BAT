REM Tolva－隙間を閉じる（隙間の端点を合わせる）
REM #jww
REM #cd
REM #hf
REM #gn
REM #e
"%~dp0tolva.exe" --close-gaps
