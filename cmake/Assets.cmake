# Programs find their resources in assets/ beside them. It links to the source tree, so that an edited scene needs no
# build, and holds copies of the fonts.
set(assets_dir ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/assets)
file(MAKE_DIRECTORY ${assets_dir}/fonts)

file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/assets/*)
foreach(entry IN LISTS entries)
    cmake_path(GET entry FILENAME name)
    file(CREATE_LINK ${entry} ${assets_dir}/${name} SYMBOLIC)
endforeach()

foreach(font Inter-Regular.otf Inter-SemiBold.otf Inter-Bold.otf Inter-ExtraBold.otf NotoColorEmoji.ttf)
    find_file(FONT_${font} ${font} PATHS /usr/share/fonts PATH_SUFFIXES opentype/inter truetype/noto REQUIRED)
    add_custom_command(OUTPUT ${assets_dir}/fonts/${font} DEPENDS ${FONT_${font}}
        COMMAND ${CMAKE_COMMAND} -E copy ${FONT_${font}} ${assets_dir}/fonts/${font})
    list(APPEND fonts ${assets_dir}/fonts/${font})
endforeach()
add_custom_target(assets ALL DEPENDS ${fonts})
