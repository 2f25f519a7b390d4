# Run by cpack once the package is made: its ar archive again, from the same
# members, with each member's mode 0644 as dpkg-deb writes it. cpack takes
# the modes of the members' temporary files, which follow the umask of the
# build, and the package must not.
set(members debian-binary control.tar.gz data.tar.gz)
set(folder ${CPACK_TEMPORARY_DIRECTORY})
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is not set for the package's archive")
endif()

# A field of an ar header: the text, padded with blanks to its width.
function(ar_field out text width)
  string(LENGTH "${text}" length)
  math(EXPR blanks "${width} - ${length}")
  string(REPEAT " " ${blanks} padding)
  set(${out} "${${out}}${text}${padding}" PARENT_SCOPE)
endfunction()

file(WRITE ${folder}/ar-magic "!<arch>\n")
file(WRITE ${folder}/ar-padding "\n")
set(parts ${folder}/ar-magic)
foreach(member ${members})
  file(SIZE ${folder}/${member} size)
  set(header "")
  ar_field(header ${member} 16)
  ar_field(header $ENV{SOURCE_DATE_EPOCH} 12)
  ar_field(header 0 6)
  ar_field(header 0 6)
  ar_field(header 100644 8)
  ar_field(header ${size} 10)
  file(WRITE ${folder}/${member}.ar-header "${header}`\n")
  list(APPEND parts ${folder}/${member}.ar-header ${folder}/${member})
  math(EXPR odd "${size} % 2")
  if(odd)
    list(APPEND parts ${folder}/ar-padding)
  endif()
endforeach()

foreach(package ${CPACK_PACKAGE_FILES})
  execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${parts} OUTPUT_FILE ${package}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
