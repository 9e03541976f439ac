# The Windows checker under Wine answers as the Linux one does: the same
# search report, JSON and model dump (line ends aside), a Japanese file
# name read through wmain, the report redirected from a Japanese console in
# its code page, and a PNG of a drawing without texts pixel for pixel the
# Linux one. Run by CTest in the Windows build with
#   CHECK_EXE, EMULATOR, LINUX_BUILD, SAMPLES, TEST_DATA, WORK.
# LINUX_BUILD is the Linux build folder (the environment's TOLVA_LINUX_BUILD
# when set), whose tolva-check gives the expected answers.
cmake_minimum_required(VERSION 3.25)

if(DEFINED ENV{TOLVA_LINUX_BUILD} AND NOT "$ENV{TOLVA_LINUX_BUILD}" STREQUAL "")
  set(LINUX_BUILD "$ENV{TOLVA_LINUX_BUILD}")
endif()
set(linux_check "${LINUX_BUILD}/tolva-check")
if(NOT EXISTS "${linux_check}")
  message(FATAL_ERROR "${linux_check} is missing: build the Linux checker first, "
                      "or set TOLVA_LINUX_BUILD to the Linux build folder")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# The checker of each platform, as a command.
set(check_win ${EMULATOR} "${CHECK_EXE}")
set(check_linux "${linux_check}")
set(problems "")

# Runs the checker of both platforms with the same arguments; their output
# must agree, with the Windows line ends read as Unix ones.
function(same_answer name)
  execute_process(COMMAND ${EMULATOR} "${CHECK_EXE}" ${ARGN}
                  OUTPUT_VARIABLE win RESULT_VARIABLE win_code ERROR_VARIABLE win_err)
  execute_process(COMMAND "${linux_check}" ${ARGN}
                  OUTPUT_VARIABLE linux RESULT_VARIABLE linux_code ERROR_VARIABLE linux_err)
  string(REPLACE "\r\n" "\n" win "${win}")
  if(NOT win_code STREQUAL linux_code)
    set(problems "${problems}${name}: exit code ${win_code} under Wine, ${linux_code} on Linux ${win_err}\n"
        PARENT_SCOPE)
  elseif(NOT win STREQUAL linux)
    file(WRITE "${WORK}/${name}.windows.txt" "${win}")
    file(WRITE "${WORK}/${name}.linux.txt" "${linux}")
    set(problems "${problems}${name}: the answers differ, see ${WORK}/${name}.*.txt\n" PARENT_SCOPE)
  endif()
endfunction()

same_answer(search "${SAMPLES}/floor_plan.txt")
same_answer(search_options --min 5 --max 2 --same-layer "${SAMPLES}/gaps_basic.txt")
same_answer(json --json --max 1 "${SAMPLES}/gaps_basic.txt")
same_answer(dump --dump "${SAMPLES}/floor_plan.txt")
same_answer(bad_option --frobnicate "${SAMPLES}/gaps_basic.txt")

# A Japanese file name arrives whole.
set(japanese "${WORK}/図面 隙間.txt")
file(COPY_FILE "${SAMPLES}/gaps_basic.txt" "${japanese}")
execute_process(COMMAND ${EMULATOR} "${CHECK_EXE}" --json "${japanese}"
                OUTPUT_VARIABLE win RESULT_VARIABLE code ERROR_VARIABLE err)
execute_process(COMMAND "${linux_check}" --json "${SAMPLES}/gaps_basic.txt" OUTPUT_VARIABLE linux)
string(REPLACE "\r\n" "\n" win "${win}")
if(NOT code EQUAL 0 OR NOT win STREQUAL linux)
  string(APPEND problems "a Japanese file name: exit code ${code} ${err}\n")
endif()

# Redirected from a Japanese console (cmd after chcp 932) the report comes in
# the console's code page, as cmd, findstr and PowerShell read it; without a
# console (above) it is UTF-8. A console needs a display.
file(COPY_FILE "${CHECK_EXE}" "${WORK}/tolva-check.exe")
file(COPY_FILE "${SAMPLES}/gaps_basic.txt" "${WORK}/gaps.txt")
execute_process(COMMAND ${EMULATOR} wineconsole cmd /c "chcp 932 >nul & tolva-check.exe --max 1 gaps.txt > console.txt"
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE code OUTPUT_QUIET ERROR_QUIET)
execute_process(COMMAND "${linux_check}" --max 1 "${SAMPLES}/gaps_basic.txt" OUTPUT_FILE "${WORK}/console.linux.txt")
execute_process(COMMAND iconv -f UTF-8 -t CP932 INPUT_FILE "${WORK}/console.linux.txt"
                OUTPUT_FILE "${WORK}/console.expected.txt")
file(READ "${WORK}/console.expected.txt" expected)
if(EXISTS "${WORK}/console.txt")
  file(READ "${WORK}/console.txt" win)
  string(REPLACE "\r\n" "\n" win "${win}")
else()
  set(win "")
endif()
if(win STREQUAL "" OR NOT win STREQUAL expected)
  string(APPEND problems "redirected from a console in code page 932: see ${WORK}/console*.txt\n")
endif()

# The GDI canvas draws what the Qt canvas draws, and WIC's PNG decodes to
# the same pixels as Qt's: a preview with its marks, and the close-up of a
# gap deep inside a solid far larger than the picture.
function(same_picture name file)
  foreach(platform win linux)
    execute_process(COMMAND ${check_${platform}} --png "${WORK}/${name}.${platform}.png" ${ARGN} "${TEST_DATA}/${file}"
                    RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
    if(NOT code EQUAL 0 OR NOT EXISTS "${WORK}/${name}.${platform}.png")
      message(FATAL_ERROR "--png ${name} (${platform}): exit code ${code}, ${err}")
    endif()
  endforeach()
  execute_process(COMMAND compare -metric AE "${WORK}/${name}.win.png" "${WORK}/${name}.linux.png" null:
                  ERROR_VARIABLE differing RESULT_VARIABLE code)
  if(NOT differing STREQUAL "0")
    set(problems "${problems}--png: ${differing} pixels differ between ${name}.win.png and ${name}.linux.png in ${WORK}\n"
        PARENT_SCOPE)
  endif()
endfunction()

same_picture(gap one_gap.txt --size 320x200 --max 1)
same_picture(deep_gap gap_in_solid.txt --size 200x150 --max 2 --gap 1)

# A PNG that cannot be written: exit code 1 and no file.
execute_process(COMMAND ${EMULATOR} "${CHECK_EXE}" --png "${WORK}/no such folder/x.png"
                        "${SAMPLES}/gaps_basic.txt"
                RESULT_VARIABLE code OUTPUT_QUIET ERROR_QUIET)
if(NOT code EQUAL 1)
  string(APPEND problems "--png into a missing folder: exit code ${code}, not 1\n")
endif()

# The hand-back into OUT as on Linux; a read-only OUT (the attribute) is
# refused by its name, before the search, and left as it was.
file(COPY_FILE "${TEST_DATA}/one_gap.txt" "${WORK}/hand_back.txt")
foreach(run --mark-gaps --close-gaps)
  foreach(platform win linux)
    execute_process(COMMAND ${check_${platform}} --max 1 ${run} "${WORK}/out.${platform}.txt" "${WORK}/hand_back.txt"
                    RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
    if(NOT code EQUAL 0)
      string(APPEND problems "${run} (${platform}): exit code ${code}, ${err}\n")
    endif()
  endforeach()
  file(READ "${WORK}/out.win.txt" win HEX)
  file(READ "${WORK}/out.linux.txt" linux HEX)
  if(NOT win STREQUAL linux)
    string(APPEND problems "${run}: OUT differs between Wine and Linux in ${WORK}\n")
  endif()
endforeach()
file(WRITE "${WORK}/locked.txt" "as it was\n")
file(CHMOD "${WORK}/locked.txt" PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
execute_process(COMMAND ${EMULATOR} "${CHECK_EXE}" --max 1 --close-gaps "${WORK}/locked.txt" "${WORK}/hand_back.txt"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ "${WORK}/locked.txt" locked)
if(NOT code EQUAL 1 OR NOT err MATCHES "locked.txt: permission denied" OR NOT out STREQUAL ""
   OR NOT locked STREQUAL "as it was\n")
  string(APPEND problems "a read-only OUT: exit code ${code}, ${err}\n")
endif()
file(CHMOD "${WORK}/locked.txt" PERMISSIONS OWNER_READ OWNER_WRITE)

if(problems)
  message(FATAL_ERROR "${problems}")
endif()
file(REMOVE_RECURSE "${WORK}")
