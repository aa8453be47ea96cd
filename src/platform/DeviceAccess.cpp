/*
 * Builds the permission-denied message for a device. Outside Windows it stats the device and
 * chooses, by the group bits of the mode, between asking the user to join the owning group and
 * naming the owner; on Windows, or when stat fails, the plain message names only the device.
 */
#include "platform/DeviceAccess.h"

#include "platform/UiText.h"

#ifndef Q_OS_WIN
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#endif

namespace r526::platform {

namespace {

#ifndef Q_OS_WIN
// Both look-ups fall back to the numeric id when the system has no entry for it.
QString groupName(gid_t gid) {
    if (const group* g = ::getgrgid(gid))
        return QString::fromLocal8Bit(g->gr_name);
    return QString::number(gid);
}

QString userName(uid_t uid) {
    if (const passwd* p = ::getpwuid(uid))
        return QString::fromLocal8Bit(p->pw_name);
    return QString::number(uid);
}
#endif

} // namespace

QString DeviceAccess::permissionDenied(const QString& device, Language language) {
#ifndef Q_OS_WIN
    struct stat info {};
    if (::stat(device.toLocal8Bit().constData(), &info) == 0)
        return permissionText(device, groupName(info.st_gid), userName(info.st_uid), info.st_mode, language);
#endif
    return uiText(Text::PortPermissionDenied, language).arg(device);
}

QString DeviceAccess::permissionText(const QString& device, const QString& group, const QString& owner,
                                     unsigned mode, Language language) {
    // Group read and write must both be set: mode 0660 suggests joining the group, while 0640 or
    // 0600 names the owner.
    constexpr unsigned GroupReadWrite = 0060;
    if ((mode & GroupReadWrite) == GroupReadWrite)
        return uiText(Text::PortPermissionDeniedJoinGroup, language).arg(device, group);
    return uiText(Text::PortPermissionDeniedOwnerOnly, language).arg(device, owner);
}

} // namespace r526::platform
