# System libraries, all from Debian packages installed by scripts/setup.
find_package(Threads REQUIRED)
# The SDL2 satellite packages' version files are broken in Debian: ask for no version.
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(CURL REQUIRED)
find_package(PkgConfig REQUIRED)
# GL ES 2 through libglvnd's libEGL and libGLESv2 (Mesa draws them on Linux).
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET egl glesv2)

find_path(PICOJSON_INCLUDE_DIR picojson.h REQUIRED)

if(NOT DEFINED ENV{JAVA_HOME} AND EXISTS /usr/lib/jvm/default-java)
    set(JAVA_HOME /usr/lib/jvm/default-java)
endif()
find_package(Java COMPONENTS Development)
find_package(JNI COMPONENTS JVM)
