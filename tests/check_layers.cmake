# Fails when a layer includes a header of a layer above it. The layers, from the bottom: model,
# menus, app, the exercise (which the page built with it lists, and the product never takes in), and
# the page's three, web/kinds, web/record and web/page. Each may include its own headers and those
# of the layers below, and nothing else of this repository (not tests/, fuzz/ or bench/); the
# linker alone would miss an include whose code is never called. Run with
# -DSOURCE_DIR=<the repository root>.
cmake_minimum_required(VERSION 3.25)

set(layers model menus app exercise web/kinds web/record web/page)
set(violations "")
foreach(layer IN LISTS layers)
  list(FIND layers ${layer} rank)
  file(GLOB files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(include IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" header "${include}")
      string(REGEX MATCH "^(web/[^/]*|[^/]*)" top "${header}")
      list(FIND layers "${top}" included_rank)
      if(included_rank EQUAL -1 OR included_rank GREATER rank)
        string(APPEND violations "\n  ${file} includes \"${header}\": ${layer}/ may not use ${top}/")
      endif()
    endforeach()
  endforeach()
endforeach()
if(violations)
  message(FATAL_ERROR "An include points up the layers (model <- menus <- app <- exercise <- "
                      "web/kinds <- web/record <- web/page):${violations}")
endif()
