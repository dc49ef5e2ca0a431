# The release target a build asks the mirrors for: macOS clients share one universal bundle;
# a Linux client takes the release built for its own machine, so it never installs another
# platform's bundle.
function(tervala_release_target out system processor)
  if(system STREQUAL "Darwin")
    set(target "darwin-universal")
  elseif(system STREQUAL "Linux")
    string(TOLOWER "${processor}" arch)
    if(arch MATCHES "^(x86_64|amd64|x64)$")
      set(arch "x86_64")
    elseif(arch MATCHES "^(aarch64|arm64|armv8.*)$")
      set(arch "aarch64")
    endif()
    set(target "linux-${arch}")
  else()
    string(TOLOWER "${system}-${processor}" target)
  endif()
  set(${out} "${target}" PARENT_SCOPE)
endfunction()

# The files of one release of `target`: its manifest and its archive.
function(tervala_release_files manifest_out archive_out version target)
  set(${manifest_out} "update-${target}.json" PARENT_SCOPE)
  set(${archive_out} "tervala-${version}-${target}.tar.gz" PARENT_SCOPE)
endfunction()
