# The suk tool's sources that the native and the Windows build share; each adds its own text
# conversion (text_codec_*.cpp) and folder listing (disc_folder_*.cpp).
set(SUK_SOURCES suk.cpp file_bytes.cpp check_command.cpp script_view.cpp script_text.cpp
  assumed_places.cpp catalogue.cpp disc_tree.cpp bitmap_check.cpp counts.cpp check_support.cpp
  check_head.cpp check_settings.cpp check_sections.cpp check_filters.cpp check_registry.cpp
  check_shortcuts.cpp check_pictures.cpp check_keep_lists.cpp check_copy.cpp)
list(TRANSFORM SUK_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/tools/suk/)
