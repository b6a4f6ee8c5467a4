# The browser build's libraries: SDL2, SDL2_mixer, SDL2_ttf, Box2D and SQLite
# as scripts/web.sh built them for WebAssembly, the header-only libraries
# from the host, and the browser toolchain's gaps filled.
set(PINFOLD_WEB_PREFIX "" CACHE PATH "the folder scripts/web.sh installed the browser libraries into")
set(PINFOLD_HOST_INCLUDE /usr/include CACHE PATH "where the host's nlohmann and stb headers live")
if(NOT PINFOLD_WEB_PREFIX)
  message(FATAL_ERROR "PINFOLD_WEB_PREFIX is not set: build the page with scripts/web.sh")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${PINFOLD_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${PINFOLD_WEB_PREFIX})

# emscripten's own sysroot has an SDL2 config that asks for its port, which
# would be downloaded: only the prefix is searched.
foreach(pkg box2d SDL2 SDL2_mixer SDL2_ttf)
  find_package(${pkg} REQUIRED CONFIG PATHS ${PINFOLD_WEB_PREFIX}/lib/cmake NO_DEFAULT_PATH)
endforeach()
# Static builds name their targets -static; the game links the plain names.
add_library(SDL2_mixer::SDL2_mixer ALIAS SDL2_mixer::SDL2_mixer-static)
add_library(SDL2_ttf::SDL2_ttf ALIAS SDL2_ttf::SDL2_ttf-static)

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${PINFOLD_WEB_PREFIX}/lib/libsqlite3.a
  INTERFACE_INCLUDE_DIRECTORIES ${PINFOLD_WEB_PREFIX}/include)

# The host's own include folder must never reach a browser compile (its C
# library headers would hide the browser's), so the header-only libraries
# come through a folder that holds only them.
set(HOST_HEADERS ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${HOST_HEADERS})
foreach(lib nlohmann stb)
  if(NOT EXISTS ${PINFOLD_HOST_INCLUDE}/${lib})
    message(FATAL_ERROR "${PINFOLD_HOST_INCLUDE}/${lib} is missing (nlohmann-json3-dev, libstb-dev)")
  endif()
  file(CREATE_LINK ${PINFOLD_HOST_INCLUDE}/${lib} ${HOST_HEADERS}/${lib} SYMBOLIC)
endforeach()
add_library(pinfold_host_headers INTERFACE)
target_include_directories(pinfold_host_headers SYSTEM INTERFACE ${HOST_HEADERS})
add_library(nlohmann_json::nlohmann_json ALIAS pinfold_host_headers)
add_library(pinfold_stb STATIC ${CMAKE_SOURCE_DIR}/cmake/web/stb_write.cpp)
target_link_libraries(pinfold_stb PUBLIC pinfold_host_headers)
add_library(PkgConfig::STB ALIAS pinfold_stb)

# libc++ 13 keeps coroutines under std::experimental.
include_directories(BEFORE ${CMAKE_SOURCE_DIR}/cmake/web/include)
add_compile_options(-Wno-deprecated-experimental-coroutine)

# CMake knows no whole-archive link for this platform; wasm-ld has the same flags as ld.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# emscripten's JS tools need Debian's acorn, wherever the build is started from.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
