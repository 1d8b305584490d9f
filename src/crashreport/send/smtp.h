#pragma once

// E-mail delivery straight to an SMTP server, or to the recipients' mail
// exchangers found through DNS, over the reporter's own socket client.
