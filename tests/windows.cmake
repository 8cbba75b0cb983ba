# The tests of the Windows build, run under Wine. They are the tests that hold
# on every system, the Windows platform's own, and a whole run of
# orlavin-batch.exe; the others use POSIX paths, links, file modes, /dev/full,
# or start the batch command with fork and setpriv.
orlavin_core_test(platform_tests
  platform/text_file_test.cpp
  platform/windows_platform_test.cpp
)
target_compile_definitions(platform_tests PRIVATE
  ORLAVIN_ARGUMENT_ECHO="$<TARGET_FILE:argument_echo>")
add_dependencies(platform_tests argument_echo)

# Images encoded and decoded with WIC, for the tests of the small versions.
add_library(orlavin_wic_test_images STATIC support/wic_images.cpp)
target_link_libraries(orlavin_wic_test_images PUBLIC orlavin_test_support windowscodecs ole32)
target_compile_options(orlavin_wic_test_images PRIVATE ${ORLAVIN_WARNINGS})

# Small versions through the Windows Imaging Component, from images the test encodes itself.
orlavin_core_test(shrinker_tests platform/wic_image_shrinker_test.cpp)
target_link_libraries(shrinker_tests PRIVATE orlavin_shrinker orlavin_wic_test_images)

# Writes the arguments it was started with beside itself, for the launcher's test.
add_executable(argument_echo platform/argument_echo.cpp)
target_compile_options(argument_echo PRIVATE ${ORLAVIN_WARNINGS})
target_link_libraries(argument_echo PRIVATE shell32)

orlavin_core_test(paths_tests paths/paths_test.cpp)
orlavin_core_test(settings_tests settings/program_paths_test.cpp settings/options_file_test.cpp
  settings/printable_test.cpp)
orlavin_core_test(generation_tests generation/generation_context_test.cpp)
orlavin_images_test()
orlavin_core_test(ui_logic_tests ui/colour_panels_test.cpp ui/path_dialog_windows_test.cpp
  ui/options_form_test.cpp)

orlavin_core_test(batch_tests
  batch/batch_process_windows.cpp
  batch/setting_names_test.cpp
  batch/windows_batch_run_test.cpp
)
target_link_libraries(batch_tests PRIVATE orlavin_batch_lib orlavin_wic_test_images)
target_compile_definitions(batch_tests PRIVATE ORLAVIN_BATCH_PATH="$<TARGET_FILE:orlavin-batch>")
add_dependencies(batch_tests orlavin-batch)

# Drives orlavin.exe through window messages for tools/test-windows-gui, which
# runs it under Wine with a virtual X server.
if(ORLAVIN_WIN32_GUI)
  add_executable(gui_driver win32/gui_driver.cpp)
  target_link_libraries(gui_driver PRIVATE orlavin_ui_logic user32 gdi32 shell32)
  target_compile_definitions(gui_driver PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
    _WIN32_WINNT=0x0A00 WINVER=0x0A00)
  target_compile_options(gui_driver PRIVATE ${ORLAVIN_WARNINGS})
endif()
