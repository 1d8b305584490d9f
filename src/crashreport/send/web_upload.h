#pragma once

// Web delivery: the package posted as an HTTP or HTTPS form, or uploaded to
// an FTP server.
