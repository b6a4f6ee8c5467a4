# The page: index.html with its JS, its wasm and its data (the fonts), in one
# folder that any static server can host. Single-threaded, so it needs no
# cross-origin isolation; the frame loop is the browser's animation frame.
set(PINFOLD_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "the folder with DejaVuSans.ttf and DejaVuSans-Bold.ttf")
# The whole fonts are 1.4 MB; the page carries only the characters the game
# can draw (a list made from the content's texts and the sources).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(PYFTSUBSET pyftsubset REQUIRED)
set(WEB_FONTS ${CMAKE_BINARY_DIR}/page-fonts)
set(WEB_CHARS ${CMAKE_BINARY_DIR}/page-font-chars.txt)
file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
add_custom_command(OUTPUT ${WEB_CHARS}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/web/font_chars.py ${CMAKE_SOURCE_DIR}/content
          ${CMAKE_SOURCE_DIR}/src > ${WEB_CHARS}
  DEPENDS ${CMAKE_SOURCE_DIR}/cmake/web/font_chars.py ${PINFOLD_CONTENT} ${WEB_SOURCES}
  COMMENT "Listing the characters the game draws")
set(WEB_FONT_FILES)
foreach(font DejaVuSans DejaVuSans-Bold)
  add_custom_command(OUTPUT ${WEB_FONTS}/${font}.ttf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_FONTS}
    COMMAND ${PYFTSUBSET} ${PINFOLD_FONT_DIR}/${font}.ttf --unicodes-file=${WEB_CHARS}
            --output-file=${WEB_FONTS}/${font}.ttf --drop-tables+=FFTM
    DEPENDS ${WEB_CHARS} ${PINFOLD_FONT_DIR}/${font}.ttf
    COMMENT "Keeping those characters of ${font}")
  list(APPEND WEB_FONT_FILES ${WEB_FONTS}/${font}.ttf)
endforeach()
add_custom_target(pinfold_web_fonts DEPENDS ${WEB_FONT_FILES})

add_executable(pinfold_web src/app/WebMain.cpp)
set(PINFOLD_PAGE_DIR ${CMAKE_BINARY_DIR}/page CACHE PATH "the folder the page is written to, and served from")
set_target_properties(pinfold_web PROPERTIES OUTPUT_NAME index SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${PINFOLD_PAGE_DIR})
target_link_libraries(pinfold_web PRIVATE ${PINFOLD_LINK})
set(WEB_SHELL ${CMAKE_SOURCE_DIR}/web/shell.html)
set(WEB_FUNCS ${CMAKE_SOURCE_DIR}/cmake/web/library-funcs.json)
target_link_options(pinfold_web PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  # The game's sources pull in the network byte-order calls, which this
  # emscripten only links when asked.
  -sEXPORTED_FUNCTIONS=_main,_htons,_ntohs
  -sEXPORTED_RUNTIME_METHODS=ccall,FS
  # SDL's audio resumes the page's audio at the first touch through these.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${WEB_FUNCS}"
  -lidbfs.js -sMINIFY_HTML=0
  --shell-file ${WEB_SHELL}
  "SHELL:--preload-file ${WEB_FONTS}@/usr/share/fonts/truetype/dejavu")
set_property(TARGET pinfold_web APPEND PROPERTY LINK_DEPENDS ${WEB_SHELL} ${WEB_FUNCS} ${WEB_FONT_FILES})
add_dependencies(pinfold_web pinfold_web_fonts)
