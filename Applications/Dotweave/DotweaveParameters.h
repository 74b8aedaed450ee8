#ifndef DotweaveParameters_h
#define DotweaveParameters_h

// The one object that carries a run of the particle correspondence pipeline:
// the options of the command line, the subjects of the table, the file names
// that each step derives and hands on to the next, and the argument vector of
// the next outside program. Each pipeline step is one operation; the steps
// take no arguments, report their own failures and never stop the pipeline.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "DotweaveFiles.h"

class DotweaveParameters
{
public:
  DotweaveParameters();

  // Options. Each setter stores its value, each getter returns it.
  void                SetParameterFile(const std::string & _ParamFile);
  const std::string & GetParameterFile() const;
  void                SetOutputDirectory(const std::string & _OutputDirectory);
  const std::string & GetOutputDirectory() const;
  void                SetColumnMeshFile(int column);
  int                 GetColumnMeshFile() const;
  void                SetSmooting(double smooting);
  double              GetSmoomting() const;
  // Each value is stored only when it is zero or more; a negative value or
  // NaN leaves that axis as it was.
  void   SetEnforcedSpace(float _sx, float _sy, float _sz);
  float  GetEnforcedSpaceX() const;
  float  GetEnforcedSpaceY() const;
  float  GetEnforcedSpaceZ() const;
  void   SetEndRegularization(double endRegularization);
  double GetEndRegularization() const;
  void   SetStartRegularization(double startRegularization);
  double GetStartRegularization() const;
  void   SetOptimizationIteration(int optimizationIteration);
  int    GetOptimizationIteration() const;
  void   SetCheckpointingInterval(int checkpointingInterval);
  int    GetCheckpointingInterval() const;
  void   SetRelativeWeighting(float relativeWeighting);
  float  GetRelativeWeighting() const;
  void   SetAdaptivityStrength(float adaptivityStrength);
  float  GetAdaptivityStrength() const;
  void   SetProcrustesInterval(int procrustesInterval);
  int    GetProcrustesInterval() const;
  void   SetProcrustesScaling(int procrustesScaling);
  int    GetProcrustesScaling() const;
  void   SetRelativeWeightingState(bool state);
  bool   GetRelativeWeightingState() const;
  void   SetAdaptivityStrengthState(bool state);
  bool   GetAdaptivityStrengthState() const;
  void   SetProcrustesIntervalState(bool state);
  bool   GetProcrustesIntervalState() const;
  void   SetProcrustesScalingState(bool state);
  bool   GetProcrustesScalingState() const;
  void   SetHorizontalGridPara(int _HorizontalGridPara);
  int    GetHorizontalGridPara() const;
  void   SetVerticalGridPara(int _VerticalGridPara);
  int    GetVerticalGridPara() const;

  // Refuses option values that no step can work with: a spacing whose
  // reciprocal is not finite, a scene grid that holds no shape. Prints why
  // on standard error; returns 0 when the options can be used, 1 otherwise.
  int CheckOptions() const;

  // Reads the subject table into Data and Data2. Returns 0 when the table
  // was read, 1 when it cannot be read or its subjects cannot be run.
  int ReadFile(const std::string & _FileName);

  // Names on standard error, with its table line, each subject whose mesh
  // file does not exist or is not a readable regular file. Only a warning:
  // the steps that read the mesh report what then fails.
  void CheckMeshFiles();

  // Runs one outside program, found on PATH, with the argument vector args
  // (program name first; no shell). Its output is read and dropped; an
  // abnormal end is reported on standard error and standard output.
  void Run(std::vector<std::string> args, bool TimeOn);

  // Output tree and initial particle files.
  void OrganizeOutputDirectory();
  void CreateLptsFiles();
  void SetVTKFilesName(const std::string & VTKName);
  void SetLptsFilesName(const std::string & VTKName);
  void ScaleMeta(const std::string & vtkinput, const std::string & vtkoutput, float factorX,
                 float factorY, float factorZ);
  void VTKToLpts(const std::string & VTKName, const std::string & LptsName);

  // Preprocessing.
  void CreatePreprocessFiles();
  void MakePPDirectory();
  void CommandlineGridprimer();
  void RunGridprimer();

  // Optimiser.
  void FindMhaFiles();
  void CreateCorrespondenceFiles();
  void CommandlineRaredAzazaVuv();
  void RunRaredAzazaVuv();

  // Post-processing.
  void        CreateVTKFiles();
  void        FindPostLptsFiles(const std::string & pathFiles);
  std::string SetVTKName(const std::string & lptsName, bool scale);
  void        LptsToVTK(const std::string & lptsFile, bool scale);
  void        CreatePsotProcessFiles();

  // Result scenes.
  void                Panorel();
  void                SetImageDimensions(const std::string & filename);
  std::vector<double> GetImageDimensions() const;
  std::string         GetDirectionToDisplay() const;

  // Whether any step has reported a failure so far; decides the exit status.
  bool HasFailures() const;

protected:
  // Every step calls this when it reports a failure.
  void RecordFailure();

private:
  friend class DotweaveTestAccess;

  // Run, telling whether the program ran and exited with code 0; any other
  // end has been reported.
  bool Execute(std::vector<std::string> args, bool TimeOn);

  // ScaleMeta, telling whether Polycalc ran and exited with code 0.
  bool Scale(const std::string & vtkinput, const std::string & vtkoutput, float factorX,
             float factorY, float factorZ);

  // Takes the last corresponded mesh, which could not be scaled back into
  // input space, out of the results: its file is removed and no scene lists
  // it. Its twin in the scaled space is kept.
  void DropUnscaledMesh(const std::string & lptsFile);

  // Writes a parameter file of an outside program, replacing an earlier
  // one; reports a file that cannot be written.
  void WriteParameterFile(const std::string & path, const std::string & text);

  // Removes a file that an outside program is about to write, so that a
  // failed run cannot leave an earlier run's file in its place.
  void RemoveStaleFile(const std::string & path);

  // The full paths of the files that match a pattern of FindPostLptsFiles,
  // in natural order.
  std::vector<std::string> MatchingFiles(const std::string & pathFiles) const;

  // Records the files that look like the optimiser's outputs before it
  // starts; FindPostLptsFiles passes over those that it leaves unchanged.
  void RecordEarlierOptimiserOutputs();

  // Moves match k of the latest output search to the name of subject k with
  // the given suffix, for every subject; returns the new names of the files
  // that were moved. A failed move is reported. When there are fewer
  // matches than subjects, nothing is moved.
  std::vector<std::string> PairOptimiserOutputs(const std::string & suffix);
  void ReportFailedMove(const std::string & from, const std::string & to, const std::string & why);

  // Reports an optimiser that left more or fewer files of a kind than there
  // are subjects: more is a warning, fewer an error.
  void ReportUnpairedOutputs(const std::string & kind, std::size_t found);

  // Polygons of the reference mesh, which every corresponded mesh takes.
  struct ReferencePolygons;
  ReferencePolygons ReadReferencePolygons();
  // Writes the particles of lptsFile with the reference polygons as the
  // unscaled and/or the scaled corresponded mesh; a written unscaled mesh
  // enters VTKCorrespFile. A particle file that is missing or too short for
  // the polygons is reported and gives no mesh.
  void        LptsToMeshes(const std::string & lptsFile, const ReferencePolygons & reference,
                           bool unscaled, bool scaled);
  std::string CorrespondedMeshName(const std::string & lptsName, bool scale) const;

  // Measures a mesh into m_Dims and m_directionToDisplay; a mesh that cannot
  // be read, or holds no points, leaves both as they were. A mesh that
  // cannot be read is a failure of the run.
  enum class MeshMeasure
  {
    Measured,
    Unreadable,
    NoPoints
  };
  MeshMeasure MeasureMesh(const std::string & filename);
  void        ReportMeasure(MeshMeasure measure, const std::string & filename);

  // One scene: shapes first to end - 1 of VTKCorrespFile, rowWidth to a row,
  // transform files numbered from transformBase + first.
  void WriteScene(const std::string & scenePath, std::size_t first, std::size_t end,
                  long long rowWidth, std::size_t transformBase);

  // Text of a number as a default-formatted output stream writes it: six
  // significant digits, fixed or scientific notation, no trailing zeros.
  static std::string Convert_Double_To_CharArray(double doubleVariable);
  // Integer quantities are written exactly: a million must not become 1e+06.
  static std::string Convert_Int_To_CharArray(long long intVariable);

  static double string_to_double(const std::string & s);

  // Spacing starts at the option's default, so that a negative value given
  // for an axis leaves it a usable value.
  static constexpr float DefaultSpacing = 0.5f;

  int         nbPoints = 0;
  std::string m_ParamFile;
  int         m_ColumnMesh = 0;
  double      m_smoothing = 0.03;
  double      m_endRegularization = 0.01;
  double      m_startRegularization = 10.0;
  int         m_optimizationIteration = 200;
  int         m_checkpointingInterval = 20;
  int         m_ProcrustesScaling = 1;
  int         m_ProcrustesInterval = 50;
  float       m_AdaptivityStrength = 1.0f;
  float       m_RelativeWeight = 1.0f;
  bool        m_RelativeWeightingState = false;
  bool        m_AdaptivityStrengthState = false;
  bool        m_ProcrustesIntervalState = false;
  bool        m_ProcrustesScalingState = false;
  std::string m_OutputDirectory;

  std::vector<std::string> Data;  // mesh paths, one per subject, as the table holds them
  std::vector<std::string> Data2; // subject base names, parallel to Data
  // Where each subject stands in the table ("line 3 of table.csv"), parallel to Data.
  std::vector<std::string> m_SubjectRows;
  std::vector<std::string> args; // argument vector of the next outside program

  std::vector<double> m_Dims;               // extents, then bounds, of the last measured mesh
  std::string         m_directionToDisplay; // its axes by decreasing extent, e.g. "XZY"

  float m_sx = DefaultSpacing;
  float m_sy = DefaultSpacing;
  float m_sz = DefaultSpacing;

  std::string              preprocess_file;
  std::vector<std::string> mhaFile;
  std::string              Correspondence_file;
  std::vector<std::string> PostLptsWptsFile;
  std::vector<std::string> VTKCorrespFile;
  std::vector<std::string> WPTSFile;
  std::string              PP_file;
  std::vector<std::string> VTKPrePross;
  std::vector<std::string> LPTS;
  std::string              PPOutputDirectory;

  // Files that looked like the optimiser's outputs before it started, by
  // full path, with their stamps then.
  std::map<std::string, DotweaveFiles::FileStamp> m_EarlierOptimiserOutputs;

  int m_VerticalGridParaGrid = 5;
  int m_HorizontalGridParaGrid = 5;

  bool m_FailureRecorded = false;
};

#endif
