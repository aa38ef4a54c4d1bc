# Our own code is built with every warning as an error; third-party headers come in as SYSTEM.
function(quibs_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
