#pragma once

namespace orvane {
class TGridTable;
class TProject;
}  // namespace orvane

namespace orvane::design {

// Brings a project to a wall of another length with the same increment
// length: what lies beyond the new tip is cut there, so the engine sees no
// load or property below the wall, and the wall's lowest section reaches the
// new tip of a longer wall.
class TSweepCuts {
public:
    // Sets the project's number of increments (the current stage's) and cuts
    // its tables: the ranges of the stiffness, concentrated-load, spring and
    // moment-EI tables end at the tip (a linear stretch that crosses it ends
    // there with the values interpolated at the tip); restraints, external
    // p-y curve sets and tiebacks below the tip are dropped; the p-y
    // modification factors and user earth pressures end at the tip's depth,
    // interpolated there.
    static void toIncrements(TProject& project, int increments);

    // The pieces, on one table (columns by position; a negative column is
    // absent). `tip` and `oldTip` are station numbers.
    struct RangeColumns {
        int from, to, mode;
        int firstValue, valueCount;
    };
    static void cutRanges(TGridTable& table, const RangeColumns& columns, int tip);
    // Stretches the constant rows that ended at the old tip to the new one,
    // and closes a linear stretch that ended there with a constant row.
    static void extendRanges(TGridTable& table, const RangeColumns& columns, int oldTip, int tip);
    // Drops the rows whose station (column `station`) lies below the tip.
    static void dropStations(TGridTable& table, int station, int tip);
    // Depth tables: rows deeper than `tipDepth` (in the table's own units)
    // are dropped, and a row at the tip's depth takes the values interpolated
    // there when the table went on below it.
    static void cutDepths(TGridTable& table, int depthColumn, double tipDepth);
};

}  // namespace orvane::design
