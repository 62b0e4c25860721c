// Whether the calling thread has a GL context current. GL calls made without one go nowhere and
// fail with no reason given, so a host that takes a thread for its GL thread asks first.
#pragma once

namespace gles {

bool glContextIsCurrent();

}  // namespace gles
