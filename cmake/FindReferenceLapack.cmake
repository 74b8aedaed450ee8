# Finds the reference LAPACK and BLAS of Debian (liblapack-dev, libblas-dev)
# with LAPACK's C interface (liblapacke-dev), as static libraries, and
# defines ReferenceLapack::ReferenceLapack.
#
# The static archives are taken from the reference folders themselves, not
# through the names that Debian's alternatives may point at an optimised
# BLAS: the programs then compute with the same, portable code on every
# machine, whatever BLAS is installed there. The matrices they decompose are
# small, so an optimised BLAS would gain little.
find_path(REFERENCE_LAPACKE_INCLUDE_DIR lapacke.h DOC "Folder that holds lapacke.h")
find_library(REFERENCE_LAPACKE_LIBRARY liblapacke.a DOC "Static LAPACK C interface")
find_library(REFERENCE_LAPACK_LIBRARY liblapack.a
  PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/lapack NO_DEFAULT_PATH DOC "Static reference LAPACK")
find_library(REFERENCE_BLAS_LIBRARY libblas.a
  PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/blas NO_DEFAULT_PATH DOC "Static reference BLAS")
# The Fortran run-time library that the reference LAPACK is compiled against.
find_library(REFERENCE_LAPACK_FORTRAN_LIBRARY NAMES gfortran libgfortran.so.5 DOC "GNU Fortran run-time library")
mark_as_advanced(REFERENCE_LAPACKE_INCLUDE_DIR REFERENCE_LAPACKE_LIBRARY REFERENCE_LAPACK_LIBRARY
  REFERENCE_BLAS_LIBRARY REFERENCE_LAPACK_FORTRAN_LIBRARY)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(ReferenceLapack
  REQUIRED_VARS REFERENCE_LAPACKE_INCLUDE_DIR REFERENCE_LAPACKE_LIBRARY REFERENCE_LAPACK_LIBRARY
                REFERENCE_BLAS_LIBRARY REFERENCE_LAPACK_FORTRAN_LIBRARY
  REASON_FAILURE_MESSAGE "the reference LAPACK with its C interface was not found: install the Debian \
packages liblapacke-dev, liblapack-dev and libblas-dev (scripts/install-deps.sh).")

if(ReferenceLapack_FOUND AND NOT TARGET ReferenceLapack::ReferenceLapack)
  add_library(ReferenceLapack::ReferenceLapack INTERFACE IMPORTED)
  set_target_properties(ReferenceLapack::ReferenceLapack PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${REFERENCE_LAPACKE_INCLUDE_DIR}
    INTERFACE_LINK_LIBRARIES "${REFERENCE_LAPACKE_LIBRARY};${REFERENCE_LAPACK_LIBRARY};${REFERENCE_BLAS_LIBRARY};${REFERENCE_LAPACK_FORTRAN_LIBRARY}")
endif()
