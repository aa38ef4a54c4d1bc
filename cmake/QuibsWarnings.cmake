# Our own code is built with every warning as an error; third-party headers come in as SYSTEM.
function(quibs_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wshadow -Wpedantic -Wnon-virtual-dtor
                                           -Woverloaded-virtual)
  if(QUIBS_FUZZ)
    # The fuzz build uses clang, whose extra warnings are reported there but fail only the gcc builds.
    target_compile_options(${target} PRIVATE -Wno-error)
  endif()
endfunction()
