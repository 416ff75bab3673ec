# The Windows program, its DirectX setup stand-in, the stand-in outside programs, the
# Windows tests that run under Wine, and the mastered sample disc.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(WIN_LINK -static -static-libgcc -static-libstdc++)
# Only Windows' KnownDLLs are imported: the common controls are loaded from the system
# folder when the progress dialog needs them (common/progress_dialog.cpp).
set(WIN_LIBS shell32 ole32 oleaut32 uuid gdi32 user32 advapi32 kernel32 ntdll)
# Both programs start at common/program_entry.cpp, which restricts the DLL search to the
# system folder before the C run-time starts.
set(PROGRAM_ENTRY_LINK -Wl,-e,_ProgramEntry)
# The product calls the platform's wide functions only, converting its CP932 text with code
# page 932 (platform/wide_*.h): a bare name of a text call is the wide one, so that a narrow
# argument does not compile.
set(PRODUCT_DEFINES UNICODE _UNICODE)

# dsetup.dll and the import library that binds Install.exe to its ordinal 11.
add_library(dsetup SHARED dsetup/dsetup.cpp dsetup/dsetup.def)
set_target_properties(dsetup PROPERTIES PREFIX "" OUTPUT_NAME dsetup)
target_link_options(dsetup PRIVATE ${WIN_LINK} -Wl,--kill-at -Wl,--enable-stdcall-fixup)
target_link_libraries(dsetup advapi32)
target_compile_definitions(dsetup PRIVATE ${PRODUCT_DEFINES})
target_include_directories(dsetup PRIVATE ${CMAKE_SOURCE_DIR})
set(DSETUP_IMPORT ${CMAKE_BINARY_DIR}/libdsetup_import.a)
add_custom_command(OUTPUT ${DSETUP_IMPORT}
  COMMAND i686-w64-mingw32-dlltool -k -d ${CMAKE_SOURCE_DIR}/dsetup/dsetup_import.def -l ${DSETUP_IMPORT}
  DEPENDS ${CMAKE_SOURCE_DIR}/dsetup/dsetup_import.def)
add_custom_target(dsetup_import DEPENDS ${DSETUP_IMPORT})

# What both programs are made of: the configuration, the shared layer, the backdrop and the
# uninstall. The installed uninstaller links nothing else, so it needs no dsetup.dll.
file(GLOB SHARED_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/platform/*.cpp ${CMAKE_SOURCE_DIR}/config/*.cpp ${CMAKE_SOURCE_DIR}/common/*.cpp
  ${CMAKE_SOURCE_DIR}/uninstall/*.cpp ${CMAKE_SOURCE_DIR}/backdrop/*.cpp)
list(FILTER SHARED_SOURCES EXCLUDE REGEX "_core\\.cpp$")
add_library(shared_parts STATIC ${SHARED_SOURCES})
target_link_libraries(shared_parts PUBLIC core ${WIN_LIBS})
target_compile_options(shared_parts PRIVATE -Wall -Wextra)
target_compile_definitions(shared_parts PRIVATE ${PRODUCT_DEFINES})

# Everything of the launcher but its entry point, so that the Windows tests link it too.
file(GLOB PROGRAM_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/launcher/*.cpp ${CMAKE_SOURCE_DIR}/menu/*.cpp ${CMAKE_SOURCE_DIR}/install/*.cpp)
list(FILTER PROGRAM_SOURCES EXCLUDE REGEX "_core\\.cpp$")
list(REMOVE_ITEM PROGRAM_SOURCES ${CMAKE_SOURCE_DIR}/launcher/winmain.cpp)
add_library(program STATIC ${PROGRAM_SOURCES})
target_link_libraries(program PUBLIC shared_parts ${DSETUP_IMPORT} ${WIN_LIBS})
add_dependencies(program dsetup_import)
target_compile_options(program PRIVATE -Wall -Wextra)
target_compile_definitions(program PRIVATE ${PRODUCT_DEFINES})

# The installed uninstaller's own parts, but its entry point.
file(GLOB UNINSTALLER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/uninstaller/*.cpp)
list(FILTER UNINSTALLER_SOURCES EXCLUDE REGEX "_core\\.cpp$")
list(REMOVE_ITEM UNINSTALLER_SOURCES ${CMAKE_SOURCE_DIR}/uninstaller/winmain.cpp)
add_library(uninstaller_parts STATIC ${UNINSTALLER_SOURCES})
target_link_libraries(uninstaller_parts PUBLIC shared_parts)
target_compile_options(uninstaller_parts PRIVATE -Wall -Wextra)
target_compile_definitions(uninstaller_parts PRIVATE ${PRODUCT_DEFINES})

file(GLOB RESOURCE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
set(PROGRAM_RC ${CMAKE_SOURCE_DIR}/resources/install.rc)
set_source_files_properties(${PROGRAM_RC} PROPERTIES OBJECT_DEPENDS "${RESOURCE_FILES}")
# windres and its preprocessor read the UTF-8 resource script as it is.
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 65001")

add_executable(Install WIN32 launcher/winmain.cpp ${PROGRAM_RC})
target_link_libraries(Install program)
target_compile_definitions(Install PRIVATE ${PRODUCT_DEFINES})
target_link_options(Install PRIVATE ${WIN_LINK} ${PROGRAM_ENTRY_LINK})

# The installed uninstaller, uninstall1.exe: the uninstall's dialogs, its icon and manifest.
set(UNINSTALLER_RC ${CMAKE_SOURCE_DIR}/resources/uninstaller.rc)
set_source_files_properties(${UNINSTALLER_RC} PROPERTIES OBJECT_DEPENDS "${RESOURCE_FILES}")
add_executable(uninstaller WIN32 uninstaller/winmain.cpp ${UNINSTALLER_RC})
# Stripped: it is installed with the game and counts in the sizes the setup script declares.
set_target_properties(uninstaller PROPERTIES OUTPUT_NAME uninstall1)
target_link_libraries(uninstaller uninstaller_parts)
target_compile_definitions(uninstaller PRIVATE ${PRODUCT_DEFINES})
target_link_options(uninstaller PRIVATE ${WIN_LINK} ${PROGRAM_ENTRY_LINK} -s)

# Both programs once more, the same code, in bin/systemcp: their manifests without the
# activeCodePage entry, so that the process keeps the system's code page where the platform
# honours that entry (Wine 8 does). The bench runs these under other locales, where a text
# that still reached a narrow function would show as it would on a system that ignores it.
set(SYSTEM_CP_DIR ${CMAKE_BINARY_DIR}/systemcp)
set(SYSTEM_CP_BIN ${CMAKE_BINARY_DIR}/bin/systemcp)
foreach(program install uninstaller)
  file(READ ${CMAKE_SOURCE_DIR}/resources/${program}.manifest manifest)
  string(REGEX REPLACE "[ ]*<activeCodePage[^\n]*</activeCodePage>\n" "" manifest "${manifest}")
  if(manifest MATCHES "activeCodePage>")
    message(FATAL_ERROR "resources/${program}.manifest: its activeCodePage entry could not be taken out")
  endif()
  file(WRITE ${SYSTEM_CP_DIR}/${program}.manifest "${manifest}")
  file(WRITE ${SYSTEM_CP_DIR}/${program}.rc
    "#define PROGRAM_MANIFEST \"${SYSTEM_CP_DIR}/${program}.manifest\"\n"
    "#include \"${CMAKE_SOURCE_DIR}/resources/${program}.rc\"\n")
  set_source_files_properties(${SYSTEM_CP_DIR}/${program}.rc PROPERTIES
    OBJECT_DEPENDS "${RESOURCE_FILES};${SYSTEM_CP_DIR}/${program}.manifest")
endforeach()
add_executable(Install_systemcp WIN32 launcher/winmain.cpp ${SYSTEM_CP_DIR}/install.rc)
target_link_libraries(Install_systemcp program)
target_link_options(Install_systemcp PRIVATE ${WIN_LINK} ${PROGRAM_ENTRY_LINK})
add_executable(uninstaller_systemcp WIN32 uninstaller/winmain.cpp ${SYSTEM_CP_DIR}/uninstaller.rc)
target_link_libraries(uninstaller_systemcp uninstaller_parts)
target_link_options(uninstaller_systemcp PRIVATE ${WIN_LINK} ${PROGRAM_ENTRY_LINK} -s)
foreach(target Install_systemcp uninstaller_systemcp)
  target_compile_definitions(${target} PRIVATE ${PRODUCT_DEFINES})
  # The resource script's icon, bitmaps and included scripts lie beside the original.
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/resources)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SYSTEM_CP_BIN})
endforeach()
set_target_properties(Install_systemcp PROPERTIES OUTPUT_NAME Install)
set_target_properties(uninstaller_systemcp PROPERTIES OUTPUT_NAME uninstall1)
# Install.exe loads dsetup.dll from its own folder.
add_custom_command(TARGET Install_systemcp POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:dsetup> ${SYSTEM_CP_BIN}/
  VERBATIM)
add_dependencies(Install_systemcp dsetup)

include(cmake/bench.cmake)

# The disc makers' suk tool as a Windows program.
if(EXISTS ${CMAKE_SOURCE_DIR}/tools/suk/win32.cmake)
  include(${CMAKE_SOURCE_DIR}/tools/suk/win32.cmake)
endif()
