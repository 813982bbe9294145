# The generated game data: every name the game loads is in the archive and readable.
if(VELTHORNE_ASSETS AND TARGET velthorne_data)
  pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
  file(GLOB asset_test_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/assetgen/tests/*.cpp)
  add_executable(test_assets ${asset_test_sources} ${PROJECT_SOURCE_DIR}/tests/common/test_main.cpp)
  target_include_directories(test_assets PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(test_assets PRIVATE assetgen_core velthorne_all velthorne_platform PkgConfig::VORBISFILE
                        GTest::gtest GTest::gmock)
  target_compile_definitions(test_assets PRIVATE
    ASSET_ZIP="$<TARGET_FILE_DIR:velthorne>/orvy2-data_10.zip" ASSET_DIR="${data_dir}"
    ASSETGEN="$<TARGET_FILE:assetgen>")
  add_dependencies(test_assets velthorne_data)
  velthorne_test_suites(test_assets "assets.")
endif()
