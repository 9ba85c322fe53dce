#pragma once
// The copy of the write-ahead log into the store, for an interactive session:
// not in the commit that fills the log (the user's click), but once the
// session has been quiet for a moment, from the event loop.
#include "Database.h"

#include <QTimer>

namespace pcp {

class CheckpointEmOcio {
public:
    // Each commit that fills the log starts the wait again.
    explicit CheckpointEmOcio(Database& db, int ocioMs = 2000);
    // Commits copy the log themselves again.
    ~CheckpointEmOcio();
    CheckpointEmOcio(const CheckpointEmOcio&) = delete;
    CheckpointEmOcio& operator=(const CheckpointEmOcio&) = delete;

private:
    Database& db_;
    QTimer timer_;
};

}  // namespace pcp
