# Fails when a file of the mechanics includes a level header. The mechanics
# serve every level and know none of them: the running level's rules reach
# them through LevelRules. Run as: cmake -DDIR=src/game/mechanics -P this file
file(GLOB_RECURSE sources "${DIR}/*.h" "${DIR}/*.cpp")
set(found "")
foreach(f ${sources})
  file(STRINGS "${f}" hits REGEX "#include \"game/levels/")
  if(hits)
    list(APPEND found "${f}: ${hits}")
  endif()
endforeach()
if(found)
  list(JOIN found "\n" text)
  message(FATAL_ERROR "mechanics that include a level:\n${text}")
endif()
list(LENGTH sources n)
message(STATUS "${n} mechanics files, none includes a level")
