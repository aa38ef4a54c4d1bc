# Our own code is built with every warning as an error; third-party headers come in as SYSTEM.
function(quibs_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wshadow -Wpedantic -Wnon-virtual-dtor
                                           -Woverloaded-virtual)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # clang (the fuzz build, make sanitize-clang) reports its extra warnings; only gcc builds fail on them.
    target_compile_options(${target} PRIVATE -Wno-error)
  endif()
endfunction()
