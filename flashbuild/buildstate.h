#pragma once
// Process-wide state of the flash image build.
