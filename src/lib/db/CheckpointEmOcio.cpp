/*
 * Holds off the write-ahead log copy: each commit that would copy restarts a single-shot timer,
 * and the copy runs once it expires.
 */
#include "CheckpointEmOcio.h"

namespace pcp {

CheckpointEmOcio::CheckpointEmOcio(Database& db, int ocioMs) : db_(db)
{
    timer_.setSingleShot(true);
    timer_.setInterval(ocioMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { db_.checkpointOcioso(); });
    db_.adiaCheckpoints([this] { timer_.start(); });
}

CheckpointEmOcio::~CheckpointEmOcio() { db_.adiaCheckpoints({}); }

}  // namespace pcp
