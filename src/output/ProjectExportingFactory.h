#pragma once

namespace project {
class ProjectExporting;
}

namespace output {

// The exporters of this layer behind the project layer's export commands.
project::ProjectExporting& projectExporting();

} // namespace output
