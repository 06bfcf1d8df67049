# The application directory: every source baked by its own command, so that Ninja bakes them in
# parallel and only what changed. Shared kits in art/kit/ are baked as part of the rooms that
# include them.

set(RQ_FONT_FACES "Quicksand:bold" "Vollkorn:regular" "Vollkorn:bold" "Vollkorn:italic" "JetBrains Mono:regular"
    "JetBrains Mono:bold")

function(bake_assets)
    set(out ${CMAKE_BINARY_DIR}/assets)
    set(depfiles ${CMAKE_BINARY_DIR}/bake-deps)
    set(baked)

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/art/*.svg)
    list(FILTER sources EXCLUDE REGEX "/art/kit/")
    set(trees)
    foreach(source ${sources})
        get_filename_component(name ${source} NAME_WE)
        set(tree ${out}/graphics/${name}.json)
        if(tree IN_LIST trees)
            message(FATAL_ERROR "${source}: another source is named ${name} too; tree files are named by file")
        endif()
        add_custom_command(OUTPUT ${tree}
            COMMAND bake svg ${source} ${out} --depfile ${depfiles}/${name}.d
            DEPENDS ${source} bake
            DEPFILE ${depfiles}/${name}.d
            COMMENT "Baking ${name}"
            VERBATIM)
        list(APPEND trees ${tree})
    endforeach()
    add_custom_command(OUTPUT ${out}/graphics/index.json
        COMMAND bake index ${out} ${trees}
        DEPENDS ${trees} bake
        COMMENT "Indexing the graphics"
        VERBATIM)
    list(APPEND baked ${out}/graphics/index.json)

    file(GLOB_RECURSE tunes CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/sound/*.abc)
    foreach(tune ${tunes})
        file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/sound ${tune})
        string(REGEX REPLACE "\\.abc$" ".mp3" relative ${relative})
        add_custom_command(OUTPUT ${out}/${relative}
            COMMAND bake sound ${tune} ${out}/${relative}
            DEPENDS ${tune} bake
            COMMENT "Baking ${relative}"
            VERBATIM)
        list(APPEND baked ${out}/${relative})
    endforeach()

    # The faces come from the system's packages, found as fontconfig finds them.
    foreach(face ${RQ_FONT_FACES})
        string(REPLACE ":" ";" parts ${face})
        list(GET parts 0 family)
        list(GET parts 1 style)
        execute_process(COMMAND fc-match -f "%{family[0]}|%{file}" "${family}:style=${style}"
            OUTPUT_VARIABLE found RESULT_VARIABLE failed)
        string(REPLACE "|" ";" found "${found}")
        list(GET found 0 matched)
        if(failed OR NOT matched STREQUAL family)
            message(FATAL_ERROR "The font ${family} ${style} is not installed")
        endif()
        list(GET found 1 file)
        get_filename_component(file_name ${file} NAME)
        add_custom_command(OUTPUT ${out}/fonts/${file_name}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${out}/fonts/${file_name}
            DEPENDS ${file}
            VERBATIM)
        list(APPEND baked ${out}/fonts/${file_name})
    endforeach()

    add_custom_target(assets ALL DEPENDS ${baked})
endfunction()

bake_assets()
