# cmake -P: the release target by platform and the file names that follow from it.
include("${CMAKE_CURRENT_LIST_DIR}/../../../cmake/release_target.cmake")

set(failures 0)
foreach(row
    "Linux|x86_64|linux-x86_64"
    "Linux|AMD64|linux-x86_64"
    "Linux|aarch64|linux-aarch64"
    "Linux|arm64|linux-aarch64"
    "Linux|riscv64|linux-riscv64"
    "Darwin|arm64|darwin-universal"
    "Darwin|x86_64|darwin-universal")
  string(REPLACE "|" ";" cells "${row}")
  list(GET cells 0 system)
  list(GET cells 1 processor)
  list(GET cells 2 expected)
  tervala_release_target(target "${system}" "${processor}")
  tervala_release_files(manifest archive "0.1.20" "${target}")
  if(NOT target STREQUAL expected
     OR NOT manifest STREQUAL "update-${expected}.json"
     OR NOT archive STREQUAL "tervala-0.1.20-${expected}.tar.gz")
    message(SEND_ERROR "${system} ${processor}: got ${target}, ${manifest}, ${archive}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures EQUAL 0)
  message(STATUS "release targets: 7 rows as expected")
endif()
