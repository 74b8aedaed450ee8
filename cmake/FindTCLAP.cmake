# Finds the header-only TCLAP command-line library and defines TCLAP::TCLAP,
# which carries its include folder. TCLAP_INCLUDE_DIR may be set by hand to
# the folder that holds tclap/CmdLine.h.
find_path(TCLAP_INCLUDE_DIR tclap/CmdLine.h DOC "Folder that holds tclap/CmdLine.h")
mark_as_advanced(TCLAP_INCLUDE_DIR)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(TCLAP
  REQUIRED_VARS TCLAP_INCLUDE_DIR
  REASON_FAILURE_MESSAGE "tclap/CmdLine.h was not found: install the Debian package \
libtclap-dev (scripts/install-deps.sh), or set TCLAP_INCLUDE_DIR to the folder that holds tclap/.")

if(TCLAP_FOUND AND NOT TARGET TCLAP::TCLAP)
  add_library(TCLAP::TCLAP INTERFACE IMPORTED)
  set_target_properties(TCLAP::TCLAP PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${TCLAP_INCLUDE_DIR})
endif()
