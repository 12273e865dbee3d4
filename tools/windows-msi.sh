# Makes the Windows installer from the staged Windows build (tools/windows.sh runs it):
# per machine into Program Files\Qorin, the same folders as the zip, and a Start menu folder
# "Qorin" with each program in English and in Russian. Written as WiX source and built by wixl.
# The shortcuts' names are ASCII: wixl 0.101 (libmsi) crashes on Cyrillic text in the database.
#   bash tools/windows-msi.sh STAGE OUT.msi
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

[ $# -eq 2 ] || die "usage: tools/windows-msi.sh STAGE OUT.msi"
# wixl takes only relative file names: the source names files from the installer's folder.
msi="$(realpath "$2")"
out="$(dirname "$msi")"
stage="$(realpath --relative-to="$out" "$1")"
icon="$(realpath --relative-to="$out" "$build/pictures/icons/qorin.ico")"
titles="$root/packaging/titles.txt"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
[ -n "$version" ] || die "the host build names no version (CMAKE_PROJECT_VERSION in $build/CMakeCache.txt)"
# The upgrade code names the product across versions; the Start menu component keeps its own.
upgradeCode=0b7202c0-2264-4a2d-be06-efa63a0a9f47
menuGuid=5f76e3ae-7109-4185-91e9-9c83d4767d1c

# One component per program folder, its .exe the key file.
program_folder() {
  local lang="$1" program="$2" dir="$3" file name
  echo "          <Directory Id=\"dir_${lang}_$program\" Name=\"$program\">"
  echo "            <Component Id=\"c_${lang}_$program\" Guid=\"*\" Win64=\"yes\">"
  echo "              <File Id=\"exe_${lang}_$program\" Source=\"$dir/$program.exe\" KeyPath=\"yes\"/>"
  for file in "$out/$dir"/*.bmp; do
    name="$(basename "$file")"
    # File ids allow only letters, digits, _ and .; picture names may hold + or -.
    echo "              <File Id=\"f_${lang}_${program}_$(printf '%s' "$name" | md5sum | cut -c1-12)\" Name=\"$name\" Source=\"$dir/$name\"/>"
  done
  echo "            </Component>"
  echo "          </Directory>"
}

wxs() {
  local program nameEn
  cat <<WXS
<?xml version="1.0" encoding="utf-8"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
  <Product Id="*" Name="Qorin" Manufacturer="The Qorin developers" Version="$version" Language="1033"
           UpgradeCode="$upgradeCode">
    <Package InstallerVersion="500" Compressed="yes" InstallScope="perMachine"
             Description="Qorin: demonstrations of waves and light" Manufacturer="The Qorin developers"/>
    <Media Id="1" Cabinet="qorin.cab" EmbedCab="yes"/>
    <!-- A newer version replaces an older one in place. -->
    <MajorUpgrade DowngradeErrorMessage="A newer version of Qorin is installed already."/>
      <Icon Id="qorin.ico" SourceFile="$icon"/>
    <Property Id="ARPPRODUCTICON" Value="qorin.ico"/>
    <Directory Id="TARGETDIR" Name="SourceDir">
      <Directory Id="ProgramFiles64Folder">
        <Directory Id="INSTALLDIR" Name="Qorin">
          <Component Id="readme" Guid="*" Win64="yes">
            <File Id="readme" Source="$stage/README.txt" KeyPath="yes"/>
          </Component>
WXS
  for program in "${programs[@]}"; do program_folder en "$program" "$stage/$program"; done
  echo '          <Directory Id="dir_ru" Name="ru">'
  for program in "${programs[@]}"; do program_folder ru "$program" "$stage/ru/$program"; done
  echo '          </Directory>'
  cat <<WXS
        </Directory>
      </Directory>
      <Directory Id="ProgramMenuFolder">
        <Directory Id="MenuDir" Name="Qorin">
          <Component Id="menu" Guid="$menuGuid" Win64="yes">
WXS
  for program in "${programs[@]}"; do
    IFS='|' read -r _ nameEn _ < <(grep "^$program|" "$titles")
    [ -n "$nameEn" ] || die "no title for $program in $titles"
    echo "            <Shortcut Id=\"s_en_$program\" Name=\"$program - $nameEn\" Target=\"[dir_en_$program]$program.exe\" WorkingDirectory=\"dir_en_$program\"/>"
    echo "            <Shortcut Id=\"s_ru_$program\" Name=\"$program - $nameEn (Russian)\" Target=\"[dir_ru_$program]$program.exe\" WorkingDirectory=\"dir_ru_$program\"/>"
  done
  cat <<WXS
            <RemoveFolder Id="MenuDir" On="uninstall"/>
            <RegistryValue Root="HKLM" Key="Software\\Qorin" Name="StartMenu" Type="integer" Value="1" KeyPath="yes"/>
          </Component>
        </Directory>
      </Directory>
    </Directory>
    <Feature Id="Complete" Level="1">
      <ComponentRef Id="readme"/>
      <ComponentRef Id="menu"/>
WXS
  for program in "${programs[@]}"; do echo "      <ComponentRef Id=\"c_en_$program\"/>"; done
  for program in "${programs[@]}"; do echo "      <ComponentRef Id=\"c_ru_$program\"/>"; done
  cat <<WXS
    </Feature>
  </Product>
</Wix>
WXS
}

wxs > "${msi%.msi}.wxs"
rm -f "$msi"
(cd "$out" && wixl -a x64 -o "$msi" "${msi%.msi}.wxs" >&2) || die "wixl could not make $msi (above)"
