# Every library comes from Debian's packages (scripts/install-deps).
find_package(SDL 1.2 REQUIRED)
find_package(SDL_image REQUIRED)
find_package(SDL_mixer REQUIRED)
find_package(SDL_ttf REQUIRED)
find_package(PhysFS REQUIRED)
find_package(CURL REQUIRED)
find_package(PNG REQUIRED)
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)

# The platform libraries as one target; only core and ui link it directly.
# SDL_mixer's header only: core loads the library when the audio first opens
# (core/MixerLibrary.h).
add_library(velthorne_platform INTERFACE)
target_include_directories(velthorne_platform SYSTEM INTERFACE
  ${SDL_INCLUDE_DIRS} ${SDL_IMAGE_INCLUDE_DIRS} ${SDL_MIXER_INCLUDE_DIRS}
  ${SDL_TTF_INCLUDE_DIRS} ${PHYSFS_INCLUDE_DIR})
target_link_libraries(velthorne_platform INTERFACE
  ${SDL_IMAGE_LIBRARIES} ${SDL_TTF_LIBRARIES}
  SDL::SDL ${PHYSFS_LIBRARY} Threads::Threads ${CMAKE_DL_LIBS})
