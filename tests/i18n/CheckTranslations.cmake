# cmake -DLUPDATE=... -DTS=... -DSOURCES=... -DWORK=... -P CheckTranslations.cmake
set(Copy ${WORK}/snippora_en-check.ts)
file(COPY_FILE ${TS} ${Copy})
execute_process(COMMAND ${LUPDATE} -locations none -no-obsolete -silent @${SOURCES} -ts ${Copy}
                RESULT_VARIABLE Status OUTPUT_VARIABLE Out ERROR_VARIABLE Err)
if(NOT Status EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${Status}):\n${Out}${Err}")
endif()
file(STRINGS ${Copy} Lines ENCODING UTF-8)
set(Untranslated "")
set(Source "")
foreach(Line IN LISTS Lines)
  if(Line MATCHES "<source>(.*)")
    string(REPLACE "</source>" "" Source "${CMAKE_MATCH_1}")
  elseif(Line MATCHES "type=\"unfinished\"")
    string(APPEND Untranslated "  ${Source}\n")
  endif()
endforeach()
if(NOT Untranslated STREQUAL "")
  message(FATAL_ERROR "Texts without an English translation in translations/snippora_en.ts:\n${Untranslated}"
                      "Refresh the catalogue with: cmake --build --preset release --target update_translations\n"
                      "then translate each entry (Qt Linguist, or edit the .ts) and remove type=\"unfinished\".")
endif()
message(STATUS "Every text has its English translation.")
