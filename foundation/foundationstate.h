#pragma once
// Process-wide state of the editor foundation.
