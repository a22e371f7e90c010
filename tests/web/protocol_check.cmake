# The conversation between the web backend's C++, the Worker's JavaScript
# and the page is written in several places: the C declarations of the
# Worker's calls (web_calls.h) and their shim (worker_calls.js), the
# operations the Worker sends and the page's handlers of them (page.js),
# the messages the page sends and the Worker's dispatch of them
# (worker_main.js), the program's exported functions the Worker calls
# (web_backend.cpp), and ControlKind's numbering (backend.h, page.js).
# This fails, saying where, when any two disagree.
# Usage: cmake -DSOURCE=<the source tree> -P protocol_check.cmake
cmake_minimum_required(VERSION 3.20)
set(web ${SOURCE}/ui/toolkit/web)
foreach(file web_calls.h worker_calls.js worker_main.js page.js picker.js web_backend.cpp)
  string(REPLACE "." "_" var ${file})
  file(READ ${web}/${file} ${var})
endforeach()
file(READ ${SOURCE}/ui/toolkit/backend.h backend_h)

set(failures "")

# The names the regular expression's first group takes, each once, sorted.
function(names out text regex)
  string(REGEX MATCHALL "${regex}" found "${text}")
  set(result "")
  foreach(match IN LISTS found)
    string(REGEX REPLACE "${regex}" "\\1" name "${match}")
    list(APPEND result ${name})
  endforeach()
  list(REMOVE_DUPLICATES result)
  list(SORT result)
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# Each of `wanted` must be among `have`.
function(each_in wanted have what)
  foreach(name IN LISTS wanted)
    if(NOT name IN_LIST have)
      set(failures "${failures}\n  ${what}: ${name}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# The Worker's calls: declared in C, defined in the shim, and no more.
names(declared "${web_calls_h}" "\n[a-z0-9_]+ (gd_[a-z_]+)\\(")
names(shimmed "${worker_calls_js}" "\n  (gd_[a-z_]+): function")
each_in("${declared}" "${shimmed}" "declared in web_calls.h, not in worker_calls.js")
each_in("${shimmed}" "${declared}" "in worker_calls.js, not declared in web_calls.h")

# Worker to page: every operation sent has the page's handler, and the
# page handles none that is never sent.
string(REGEX MATCH "\nconst operations = {.*\n};" operations_block "${page_js}")
names(handled "${operations_block}" "\n  ([A-Za-z]+)\\(")
names(queued "${worker_calls_js}" "gdQueue\\(\\['([A-Za-z]+)'")
names(posted "${worker_main_js}" "postMessage\\(\\[\\['([A-Za-z]+)'")
set(sent ${queued} ${posted})
each_in("${sent}" "${handled}" "sent by the Worker, no handler in page.js's operations")
each_in("${handled}" "${sent}" "handled by page.js, never sent by the Worker")

# Page to Worker: every message type the page sends is taken by the Worker.
names(page_sends "${page_js}${picker_js}" "type: '([A-Za-z]+)'")
names(cases "${worker_main_js}" "case '([A-Za-z]+)'")
names(tested "${worker_main_js}" "m\\.type === '([A-Za-z]+)'")
set(worker_takes ${cases} ${tested})
each_in("${page_sends}" "${worker_takes}" "sent by the page, not taken by worker_main.js")
each_in("${worker_takes}" "${page_sends}" "taken by worker_main.js, never sent by the page")

# The program's functions the Worker calls are the ones it exports.
names(called "${worker_main_js}" "_(gd_[a-z_]+)\\(")
names(exported "${web_backend_cpp}" "EMSCRIPTEN_KEEPALIVE void (gd_[a-z_]+)\\(")
each_in("${called}" "${exported}" "called by worker_main.js, not exported by web_backend.cpp")

# ControlKind: the page numbers the kinds as backend.h orders them.
string(REGEX MATCH "enum class ControlKind {[^}]*}" kinds_block "${backend_h}")
string(REGEX MATCHALL "\n  k[A-Za-z]+" kinds "${kinds_block}")
set(index 0)
foreach(kind IN LISTS kinds)
  string(STRIP "${kind}" kind)
  if(NOT page_js MATCHES "[ ,]${kind} = ${index}[,;]")
    set(failures "${failures}\n  ControlKind::${kind} is ${index} in backend.h, not so in page.js")
  endif()
  math(EXPR index "${index} + 1")
endforeach()
if(index EQUAL 0)
  set(failures "${failures}\n  no ControlKind found in backend.h")
endif()

foreach(list declared shimmed handled sent page_sends worker_takes called)
  if("${${list}}" STREQUAL "")
    set(failures "${failures}\n  nothing found for ${list}: the check no longer reads the files")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "The web backend's parts disagree:${failures}")
endif()
