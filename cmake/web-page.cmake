# The page: index.html with its JS, its wasm and its data (the fonts), in one
# folder that any static server can host. Single-threaded, so it needs no
# cross-origin isolation; the frame loop is the browser's animation frame.
set(PINFOLD_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "the folder with DejaVuSans.ttf and DejaVuSans-Bold.ttf")
set(WEB_FONTS ${CMAKE_BINARY_DIR}/page-fonts)
file(MAKE_DIRECTORY ${WEB_FONTS})
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  configure_file(${PINFOLD_FONT_DIR}/${font} ${WEB_FONTS}/${font} COPYONLY)
endforeach()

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
set_property(TARGET pinfold_web APPEND PROPERTY LINK_DEPENDS ${WEB_SHELL} ${WEB_FUNCS})
