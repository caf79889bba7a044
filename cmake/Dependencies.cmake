# Every outside package the build uses, found once here.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(TIFF REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Network SerialPort PrintSupport Test)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
# GPX files are read as they stream past (a track log at its limit is not held whole).
pkg_check_modules(EXPAT REQUIRED IMPORTED_TARGET expat)
pkg_check_modules(LIBUSB REQUIRED IMPORTED_TARGET libusb-1.0)
# The screen recorder writes its AVI files through FFmpeg's libraries.
pkg_check_modules(LIBAV REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale)

# libgeotiff and shapelib ship neither CMake nor pkg-config files on Debian 12.
find_path(GEOTIFF_INCLUDE_DIR geotiff.h PATH_SUFFIXES geotiff libgeotiff REQUIRED)
find_library(GEOTIFF_LIBRARY NAMES geotiff REQUIRED)
add_library(GeoTIFF::GeoTIFF INTERFACE IMPORTED)
target_include_directories(GeoTIFF::GeoTIFF INTERFACE ${GEOTIFF_INCLUDE_DIR})
target_link_libraries(GeoTIFF::GeoTIFF INTERFACE ${GEOTIFF_LIBRARY} TIFF::TIFF)

find_path(SHP_INCLUDE_DIR shapefil.h REQUIRED)
find_library(SHP_LIBRARY NAMES shp REQUIRED)
add_library(Shapelib::shp INTERFACE IMPORTED)
target_include_directories(Shapelib::shp INTERFACE ${SHP_INCLUDE_DIR})
target_link_libraries(Shapelib::shp INTERFACE ${SHP_LIBRARY})

find_package(GeographicLib QUIET)
if(NOT TARGET GeographicLib::GeographicLib)
  find_path(GEOGRAPHICLIB_INCLUDE_DIR GeographicLib/Geodesic.hpp REQUIRED)
  find_library(GEOGRAPHICLIB_LIBRARY NAMES GeographicLib Geographic REQUIRED)
  add_library(GeographicLib::GeographicLib INTERFACE IMPORTED)
  target_include_directories(GeographicLib::GeographicLib INTERFACE ${GEOGRAPHICLIB_INCLUDE_DIR})
  target_link_libraries(GeographicLib::GeographicLib INTERFACE ${GEOGRAPHICLIB_LIBRARY})
endif()

if(QUORL_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(QUORL_BUILD_BENCH)
  find_package(benchmark REQUIRED)
  find_package(PROJ QUIET)  # the projection benchmark's yardstick; never linked to the program
endif()
