#!/usr/bin/env python3
"""The yardstick for Matchgauge -gen: the leave-one-out generalization of a
mesh list written the plain numpy way, one SVD of the 3P x (n - 1) centred
matrix per left-out shape, then each number of modes' residual and mean point
distance. Writes the report that `Matchgauge LIST REPORT -gen` writes.

    generalization-numpy.py meshes.txt report.txt

Reads ASCII and binary Meta meshes of float or double points (MetaIO stores
coordinates as float either way). Run it with OPENBLAS_NUM_THREADS=1 to
compare it on one core; numpy computes on whatever BLAS the system selects.
"""
import sys

import numpy as np


def read_points(path):
    with open(path, "rb") as f:
        data = f.read()
    header = {}
    at = 0
    while True:
        end = data.index(b"\n", at)
        line = data[at:end].decode("latin-1").rstrip("\r")
        at = end + 1
        key, _, value = line.partition("=")
        key, value = key.strip(), value.strip()
        if key == "Points":
            break
        header[key] = value
    count = int(header["NPoints"])
    if header.get("BinaryData", "False") == "True":
        kind = {"MET_FLOAT": "<f4", "MET_DOUBLE": "<f8"}[header.get("PointType", "MET_FLOAT")]
        record = np.dtype([("id", "<i4"), ("xyz", kind, 3)])
        rows = np.frombuffer(data, record, count, at)
        ids, xyz = rows["id"], rows["xyz"].astype(np.float32).astype(np.float64)
    else:
        values = np.array(data[at:].split()[: 4 * count], dtype=np.float64).reshape(count, 4)
        ids, xyz = values[:, 0].astype(int), values[:, 1:].astype(np.float32).astype(np.float64)
    points = np.zeros((ids.max() + 1, 3))
    points[ids] = xyz
    return points


def main():
    list_path, report_path = sys.argv[1], sys.argv[2]
    with open(list_path) as f:
        paths = [line.rstrip("\n") for line in f if line.rstrip("\n") and not line.startswith("#")]
    shapes = [read_points(p) for p in paths]
    n, P = len(shapes), len(shapes[0])
    # One column per shape, rows x0 y0 z0 x1 ..., each shape at its centroid.
    X = np.column_stack([(s - s.mean(axis=0))[:P].ravel() for s in shapes])

    errors = np.zeros((n, max(n - 1, 0)))
    for o in range(n):
        others = np.delete(X, o, axis=1)
        mean = others.mean(axis=1)
        U, _, _ = np.linalg.svd(others - mean[:, None], full_matrices=False)
        deviation = X[:, o] - mean
        b = U.T @ deviation
        for m in range(n - 1):
            residual = deviation - U[:, :m] @ b[:m]
            errors[o, m] = np.linalg.norm(residual.reshape(P, 3), axis=1).mean()

    with open(report_path, "w") as report:
        report.write("Correspondence evaluation for: %s\n\n" % list_path)
        report.write("Generalization: \n")
        for m in range(n - 1):
            e = errors[:, m]
            mean = e.mean()
            sd = np.sqrt(((e - mean) ** 2).sum() / n)
            report.write("%d %s %s\n" % (m, format(mean, "g"), format(sd / np.sqrt(n - 1), "g")))


if __name__ == "__main__":
    main()
