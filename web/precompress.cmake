# Writes the precompressed copies of the page's files beside them (name.br
# and name.gz), which static hosts send as they are to browsers that take
# them (nginx's brotli_static and gzip_static, Apache's rewrite to the .br or
# .gz, the project's own test server): the wasm goes over the network at
# about a third of its size, and no host spends time compressing it.
# Included by stamp_service_worker.cmake once the worker is written, with
# PAGE and the list files set (sw.js among them), or run on its own:
#   cmake -DPAGE=<page folder> -DFILES=<file,file,...> -P precompress.cmake
if(NOT DEFINED files)
  string(REPLACE "," ";" files "${FILES}")
endif()
foreach(file ${files})
  set(path ${PAGE}/${file})
  # The icons are PNG pictures already: compressing gains nothing.
  if(file MATCHES "\\.png$")
    continue()
  endif()
  file(REMOVE ${path}.br ${path}.gz)
  execute_process(COMMAND brotli --best --keep --force --output=${path}.br ${path} COMMAND_ERROR_IS_FATAL ANY)
  # -n: no name nor time inside, so the same file makes the same copy.
  execute_process(COMMAND gzip -9 -n --keep --force ${path} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
