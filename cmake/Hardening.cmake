# The programs as a distribution hardens its own: a stack protector, the
# checked variants of the C library's string and memory functions, control
# flow protection, position independence, and relocations made read-only
# with every symbol bound at start (what `dpkg-buildflags` gives for
# hardening=+all). Every optimised build has them, so that the benchmarks
# measure the programs as they are installed; a Debug build cannot fortify
# without optimisation, and the sanitizers' builds bring checks of their own.
include(CheckCXXCompilerFlag)

set(optimised $<NOT:$<CONFIG:Debug>>)
add_compile_options(-fPIE -fstack-protector-strong $<${optimised}:-U_FORTIFY_SOURCE>
                    $<${optimised}:-D_FORTIFY_SOURCE=2>)
# Control flow protection is x86's alone.
check_cxx_compiler_flag(-fcf-protection brimholt_has_cf_protection)
if(brimholt_has_cf_protection)
  add_compile_options(-fcf-protection)
endif()
add_link_options(-pie -Wl,-z,relro,-z,now)

# The programs leave out the .comment section, which names the compilers of
# every object linked in and nothing a player needs.
function(brimholt_without_comment target)
  if(NOT CMAKE_OBJCOPY)
    message(FATAL_ERROR "objcopy is missing: install binutils")
  endif()
  add_custom_command(TARGET ${target} POST_BUILD COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment
                                                         $<TARGET_FILE:${target}> VERBATIM)
endfunction()
