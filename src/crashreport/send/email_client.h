#pragma once

// E-mail delivery through the user's own mail client, and the package every
// delivery sends: the report text, the screenshot and the attached files,
// zipped into one file handed to the default client (or to the "mailto:"
// handler when there is none).
