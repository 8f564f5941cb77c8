# Run by the build (cmake -P) before the core is compiled: each folder of the program includes only
# from itself and from the folders below it, and nothing below ui/ includes Qt.
#   base <- catalogue <- selection <- document <- cli, ui
# ROOT is the top of the source tree; STAMP is touched when every file keeps to it.

cmake_minimum_required(VERSION 3.25)

set(allowed_base "base")
set(allowed_catalogue "base;catalogue")
set(allowed_selection "base;catalogue;selection")
set(allowed_document "base;catalogue;selection;document")
set(allowed_cli "base;catalogue;selection;document;cli")
set(allowed_ui "base;catalogue;selection;document;ui")

set(faults "")
foreach(folder base catalogue selection document cli ui)
    file(GLOB sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
    foreach(source ${sources})
        file(STRINGS "${source}" includes REGEX "^#include [\"<]")
        foreach(line ${includes})
            if(line MATCHES "^#include \"([a-z]+)/")
                set(used "${CMAKE_MATCH_1}")
                if(NOT used IN_LIST allowed_${folder})
                    string(APPEND faults "\n  ${folder}/ may not use ${used}/: ${source}: ${line}")
                endif()
            elseif(NOT folder STREQUAL "ui" AND line MATCHES "^#include <Q")
                string(APPEND faults "\n  ${folder}/ may not use Qt: ${source}: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "Includes against the direction of the folders:${faults}")
endif()
file(TOUCH "${STAMP}")
