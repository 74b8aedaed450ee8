#ifndef ColumnRole_h
#define ColumnRole_h

// Role codes of the subject table's columns: the window keeps one per
// column in headerVector, and the statistics run reads them from there. A
// column at or beyond the end of that list has no role.
enum ColumnRole : int
{
  NoRole = 0,
  MeshFileRole = 1,
  ScaleRole = 2,
  IndependentRole = 3,
  GroupRole = 4
};

#endif
