#pragma once

// Web delivery to a bug tracker (Mantis, Bugzilla, FogBugz): logging in,
// choosing the project and adding the report as a new or a known bug.
