// The part every numbered table accessor shares: which record of its table it stands on.
#pragma once

/// Stands on record `no_` (First..Last) of the global table `*Table`; the default constructor
/// stands on record First. SeekRecord answers 1, or 0 and stays put for a number outside
/// First..Last; NextRecord answers 0 at Last and stays there. The table pointer is read at
/// each seek, so an accessor made before its block was allocated still seeks correctly.
template <typename Record, auto* Table, int First, int Last>
class TableCursor {
protected:
    TableCursor() : no_(First), rec_(*Table) {}

    int SeekRecord(int no)
    {
        if (no < First || no > Last)
            return 0;
        no_ = no;
        rec_ = &(*Table)[no - First];
        return 1;
    }

    int NextRecord() { return SeekRecord(no_ + 1); }

    int no_;       ///< First..Last
    Record* rec_;  ///< record `no_` of the table
};
