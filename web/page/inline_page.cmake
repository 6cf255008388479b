# Writes OUTPUT: the page HTML with its style sheet, the compiled script, the source lines it shows
# (SOURCES, as JSON) and the page's module each put inline in place of the one line that names it,
# so the page is one file.
file(READ ${HTML} page)

function(put_inline line tag attributes file)
  file(READ ${file} text)
  # Inside an inline script or style, "</tag" ends it and "<!--" changes how the rest is read.
  string(TOLOWER "${text}" lower)
  foreach(breaker "</${tag}" "<!--")
    string(FIND "${lower}" "${breaker}" inner)
    if(NOT inner EQUAL -1)
      message(FATAL_ERROR "${file} holds ${breaker}, which an inline <${tag}> cannot hold")
    endif()
  endforeach()
  string(FIND "${page}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${HTML} has no line ${line}")
  endif()
  string(REPLACE "${line}" "<${tag}${attributes}>\n${text}</${tag}>" page "${page}")
  set(page "${page}" PARENT_SCOPE)
endfunction()

put_inline("<link rel=\"stylesheet\" href=\"page.css\">" style "" ${STYLE})
put_inline("<script src=\"menu-page.js\"></script>" script " id=\"menu-module\"" ${SCRIPT})
put_inline("<script id=\"source-lines\" type=\"application/json\" src=\"source-lines.json\"></script>"
           script " id=\"source-lines\" type=\"application/json\"" ${SOURCES})
put_inline("<script type=\"module\" src=\"page.js\"></script>" script " type=\"module\"" ${MODULE})
file(WRITE ${OUTPUT} "${page}")
