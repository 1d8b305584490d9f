/*
 * Fills the network part of SystemValues. It lists the non-loopback IPv4 adapters with their
 * address, netmask, default gateway and whether a DHCP lease file names them, then the DNS
 * servers. It reads getifaddrs, /proc/net/route, the lease folders and /etc/resolv.conf.
 */
#include "src/crashreport/report/system/read_text_file.h"
#include "src/crashreport/report/system/system_sources.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <QDir>
#include <QStringList>

namespace crashnote::report {

namespace {

QString ipv4Text(const sockaddr *address) {
  char text[INET_ADDRSTRLEN] = {};
  // The caller guarantees AF_INET, since the cast assumes a sockaddr_in.
  inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in *>(address)->sin_addr, text, sizeof text);
  return QString::fromLatin1(text);
}

// A lease file of one of the usual DHCP clients names the interface.
bool hasDhcpLease(const QString &interfaceName) {
  // A lease is found in one of two ways: a file whose name contains the interface name and
  // "lease", or a file in the systemd leases folder named after the interface index.
  const QStringList folders = {QStringLiteral("/var/lib/dhcp"), QStringLiteral("/var/lib/dhclient"),
                               QStringLiteral("/var/lib/NetworkManager"), QStringLiteral("/run/systemd/netif/leases")};
  for (const QString &folder : folders) {
    const QDir dir(folder);
    for (const QString &file : dir.entryList(QDir::Files))
      if (file.contains(interfaceName) && file.contains(QStringLiteral("lease"))) return true;
    // if_nametoindex returns 0 for an unknown name, so a file named "0" is looked for then.
    if (folder.endsWith(QStringLiteral("leases")) &&
        dir.exists(QString::number(if_nametoindex(interfaceName.toUtf8().constData()))))
      return true;
  }
  return false;
}

}  // namespace

QStringList dnsServersFromResolvConf(const QString &resolvConfText) {
  QStringList servers;
  for (const QString &line : resolvConfText.split(QLatin1Char('\n'))) {
    const QStringList words = line.simplified().split(QLatin1Char(' '));
    if (words.size() >= 2 && words.first() == QStringLiteral("nameserver")) servers += words.at(1);
  }
  return servers;
}

QString gatewayFromRouteTable(const QString &routeText, const QString &interfaceName) {
  // mid(1) skips the header row. A destination of 00000000 marks the default route, and the
  // gateway is the third column.
  for (const QString &line : routeText.split(QLatin1Char('\n')).mid(1)) {
    const QStringList fields = line.simplified().split(QLatin1Char(' '));
    if (fields.size() < 3 || fields.at(0) != interfaceName || fields.at(1) != QStringLiteral("00000000")) continue;
    // The kernel writes the address in the machine's byte order.
    in_addr gateway{};
    // Example on a little-endian machine: "0101A8C0" puts the bytes C0 A8 01 01 in memory, which
    // prints as 192.168.1.1.
    gateway.s_addr = std::uint32_t(fields.at(2).toUInt(nullptr, 16));
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &gateway, text, sizeof text);
    return QString::fromLatin1(text);
  }
  return {};
}

void readNetworkValues(SystemValues &values) {
  const QString routes = readTextFile(QStringLiteral("/proc/net/route"));
  ifaddrs *list = nullptr;
  if (getifaddrs(&list) == 0) {
    QStringList seen;
    for (const ifaddrs *entry = list; entry; entry = entry->ifa_next) {
      // Entries without an address, non-IPv4 entries and loopback entries are skipped.
      if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || (entry->ifa_flags & IFF_LOOPBACK)) continue;
      const QString name = QString::fromUtf8(entry->ifa_name);
      // An adapter shows its first address only.
      if (seen.contains(name)) continue;
      seen += name;
      values.adapters.push_back({ipv4Text(entry->ifa_addr),
                                 entry->ifa_netmask ? ipv4Text(entry->ifa_netmask) : QString(),
                                 gatewayFromRouteTable(routes, name), hasDhcpLease(name)});
    }
    // Every name and address was copied into a QString before this point, so freeing the list is
    // fine.
    freeifaddrs(list);
  }
  values.dnsServers = dnsServersFromResolvConf(readTextFile(QStringLiteral("/etc/resolv.conf")));
}

}  // namespace crashnote::report
