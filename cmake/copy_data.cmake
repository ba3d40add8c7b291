# Copies the game's data folder beside the binaries (an absent folder gives an empty one).
file(MAKE_DIRECTORY ${DST})
if(EXISTS ${SRC})
  file(COPY ${SRC}/ DESTINATION ${DST})
endif()
