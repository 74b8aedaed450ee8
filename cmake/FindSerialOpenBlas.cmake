# Finds the single-threaded build of Debian's OpenBLAS (libopenblas-serial-dev),
# with LAPACK inside it, and the LAPACK prototypes of lapack.h
# (liblapacke-dev), and defines SerialOpenBlas::SerialOpenBlas.
#
# The library is taken from its own folder, not through the names that
# Debian's alternatives may point at the threaded build or at the reference
# BLAS, and the programs find it there at run time: they compute on one
# thread, so results do not depend on the number of processors. OpenBLAS
# chooses its kernels for the processor at run time, so the binaries stay
# portable across x86-64 machines.
set(_serial_openblas_folder /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/openblas-serial)
find_library(SERIAL_OPENBLAS_LIBRARY NAMES openblas
  PATHS ${_serial_openblas_folder} NO_DEFAULT_PATH DOC "Single-threaded OpenBLAS")
find_path(SERIAL_OPENBLAS_INCLUDE_DIR cblas.h
  PATHS /usr/include/${CMAKE_LIBRARY_ARCHITECTURE}/openblas-serial NO_DEFAULT_PATH
  DOC "Folder that holds the cblas.h of the single-threaded OpenBLAS")
find_path(SERIAL_OPENBLAS_LAPACK_INCLUDE_DIR lapack.h DOC "Folder that holds lapack.h")
mark_as_advanced(SERIAL_OPENBLAS_LIBRARY SERIAL_OPENBLAS_INCLUDE_DIR SERIAL_OPENBLAS_LAPACK_INCLUDE_DIR)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(SerialOpenBlas
  REQUIRED_VARS SERIAL_OPENBLAS_LIBRARY SERIAL_OPENBLAS_INCLUDE_DIR SERIAL_OPENBLAS_LAPACK_INCLUDE_DIR
  REASON_FAILURE_MESSAGE "the single-threaded OpenBLAS and LAPACK's prototypes were not found: install the \
Debian packages libopenblas-serial-dev and liblapacke-dev (scripts/install-deps.sh).")

if(SerialOpenBlas_FOUND AND NOT TARGET SerialOpenBlas::SerialOpenBlas)
  add_library(SerialOpenBlas::SerialOpenBlas SHARED IMPORTED)
  set_target_properties(SerialOpenBlas::SerialOpenBlas PROPERTIES
    IMPORTED_LOCATION ${SERIAL_OPENBLAS_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES "${SERIAL_OPENBLAS_INCLUDE_DIR};${SERIAL_OPENBLAS_LAPACK_INCLUDE_DIR}")
endif()
