# The live database and settings beside the executable. Every build runs the tool, which creates each
# file only when it is missing: a user's draws and settings survive any rebuild, and a build never owns
# the files, so cleaning the build leaves them too. Delete a file and build again to get a fresh one; a
# write-ahead log or a rollback journal left beside a deleted database is renamed aside first, so the new
# one never takes its pages.
# A way through symbolic links that cannot be followed (a link to a disk that is not mounted, links in a
# circle, a folder the user may not enter) stops the build, which then creates nothing: the link stays.
#
# add_supplied_data(<target> TOOL <executable target> SCHEMA <schema.sql> SETTINGS <settings template>
#                   DIR <folder>)
function(add_supplied_data target)
  cmake_parse_arguments(ARG "" "TOOL;SCHEMA;SETTINGS;DIR" "" ${ARGN})
  add_custom_target(${target} ALL
    COMMAND ${ARG_TOOL} ${ARG_SCHEMA} ${ARG_DIR}/ssq.db ${ARG_SETTINGS}
    VERBATIM)
endfunction()
