<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>EBackup</name>
    <message>
        <source>无法读取数据库 &quot;%1&quot;: %2</source>
        <extracomment>Cannot read the store &quot;%1&quot;: %2</extracomment>
        <translation>Could not read the store &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>无法创建备份文件夹 &quot;%1&quot;: %2</source>
        <extracomment>Cannot create the backup folder &quot;%1&quot;: %2</extracomment>
        <translation>Could not create the backup folder &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>无法写入备份 &quot;%1&quot;: %2</source>
        <extracomment>Cannot write the backup &quot;%1&quot;: %2</extracomment>
        <translation>Could not write the backup &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>写入 &quot;%1&quot; 的备份未通过完整性检查 (%2), 已删除.</source>
        <extracomment>The backup written to &quot;%1&quot; failed the integrity check (%2); it was removed.</extracomment>
        <translation>The backup written to &quot;%1&quot; failed the integrity check (%2) and was deleted.</translation>
    </message>
    <message>
        <source>数据库 &quot;%1&quot; 已损坏 (完整性检查: %2).</source>
        <extracomment>The store &quot;%1&quot; is damaged (integrity check: %2).</extracomment>
        <translation>The store &quot;%1&quot; is damaged (integrity check: %2).</translation>
    </message>
    <message>
        <source>备份已取消.</source>
        <extracomment>The backup was cancelled.</extracomment>
        <translation>The backup was cancelled.</translation>
    </message>
</context>
<context>
    <name>EFileError</name>
    <message>
        <source>无法写入 &quot;%1&quot;: %2</source>
        <extracomment>Cannot write &quot;%1&quot;: %2 (%2 is the reason, e.g. &quot;the disk is full&quot;)</extracomment>
        <translation>Could not write &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>磁盘已满</source>
        <extracomment>The disk is full</extracomment>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>文件超出系统允许的大小</source>
        <extracomment>The file is larger than the system allows</extracomment>
        <translation>the file is larger than the system allows</translation>
    </message>
    <message>
        <source>没有写入权限</source>
        <extracomment>No permission to write there</extracomment>
        <translation>no permission to write there</translation>
    </message>
    <message>
        <source>文件夹是只读的</source>
        <extracomment>The folder is on a read-only file system</extracomment>
        <translation>the folder is read-only</translation>
    </message>
    <message>
        <source>文件夹不存在</source>
        <extracomment>The folder does not exist</extracomment>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>文件名太长</source>
        <extracomment>The file name is too long</extracomment>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>文件系统不接受该文件名</source>
        <extracomment>The file system does not accept this file name</extracomment>
        <translation>the file system does not accept this file name</translation>
    </message>
    <message>
        <source>同名文件已存在</source>
        <extracomment>A file of this name exists already</extracomment>
        <translation>a file of this name exists already</translation>
    </message>
    <message>
        <source>已有同名文件夹</source>
        <extracomment>A folder of this name exists</extracomment>
        <translation>a folder of this name exists already</translation>
    </message>
</context>
<context>
    <name>SettingsSteps</name>
    <message>
        <source>设置文件 %1 中的以下设置无效, 已使用默认值:</source>
        <extracomment>These entries of the settings file %1 are not valid; their settings keep their default values:</extracomment>
        <translation>These entries of the settings file %1 are not valid; their defaults are used instead:</translation>
    </message>
    <message>
        <source>... 另有 %1 项.</source>
        <extracomment>... and %1 more.</extracomment>
        <translation>... and %1 more.</translation>
    </message>
</context>
<context>
    <name>TAddCommand</name>
    <message>
        <source>文件... --group 组 [--version 版本] [--encoding 编码]</source>
        <extracomment>FILE... --group GROUP [--version V] [--encoding E]</extracomment>
        <translation>FILE... --group GROUP [--version VERSION] [--encoding ENCODING]</translation>
    </message>
    <message>
        <source>把文件作为代码添加到组中</source>
        <extracomment>Add files as codes of a group</extracomment>
        <translation>Add files as codes to a group</translation>
    </message>
    <message>
        <source>每个文件成为一个代码, 名称为去掉文件夹和最后一个扩展名的文件名. 编码按窗口程序的添加对话框的方式逐个检测. 看起来是二进制的文件, 或者有字节无法按检测到的编码解码的文件, 不会被添加: 用 --encoding 指定编码后按该编码读取 (无法解码的字节存为 U+FFFD, 个数写到标准错误). 先读取所有文件再添加; 只要有一个文件不能添加, 数据库就不会改变. 组必须已经存在 (见 mkgroup).</source>
        <extracomment>Each file becomes a code named after the file without its folder and last extension. The encoding is detected for each file as the window&apos;s add dialog detects it. A file that looks binary, or whose bytes do not all decode in the detected encoding, is refused: give --encoding to read it in that encoding (bytes that do not decode in it are then stored as U+FFFD and counted on standard error). Every file is read before anything is added; one that cannot be added leaves the store unchanged. The group must exist (see mkgroup).</extracomment>
        <translation>Each file becomes a code named after the file, without its folder and last extension. The encoding of each file is detected as the window&apos;s add dialog detects it. A file that looks binary, or has bytes that do not decode in the detected encoding, is not added: use --encoding to read it in that encoding (bytes that do not decode are stored as U+FFFD and counted on standard error). All files are read before anything is added; if any file cannot be added, the store is left unchanged. The group must exist (see mkgroup).</translation>
    </message>
    <message>
        <source>代码加入的组 (组名或 #ID)</source>
        <extracomment>The group the codes go to (name or #ID)</extracomment>
        <translation>group to add the codes to (name or #ID)</translation>
    </message>
    <message>
        <source>组</source>
        <translation>GROUP</translation>
    </message>
    <message>
        <source>代码的 Delphi 版本 (默认 Unknown)</source>
        <extracomment>The Delphi version of the codes (default Unknown)</extracomment>
        <translation>Delphi version of the codes (default: Unknown)</translation>
    </message>
    <message>
        <source>版本</source>
        <translation>VERSION</translation>
    </message>
    <message>
        <source>按这个编码读取文件, 不自动检测 (UTF-8, GBK, CP1252, ...)</source>
        <extracomment>Read the files in this encoding instead of detecting it (UTF-8, GBK, CP1252, ...)</extracomment>
        <translation>read the files in this encoding instead of detecting it (UTF-8, GBK, CP1252, ...)</translation>
    </message>
    <message>
        <source>编码</source>
        <translation>ENCODING</translation>
    </message>
    <message>
        <source>缺少 --group</source>
        <extracomment>--group is missing</extracomment>
        <translation>missing --group</translation>
    </message>
    <message>
        <source>不认识的编码 %1</source>
        <extracomment>Unknown encoding %1</extracomment>
        <translation>unknown encoding %1</translation>
    </message>
    <message>
        <source>%1: 无法读取文件 (%2)</source>
        <extracomment>%1: cannot read the file (%2)</extracomment>
        <translation>%1: cannot read the file (%2)</translation>
    </message>
    <message>
        <source>%1: 文件大于 64 MB</source>
        <extracomment>%1: the file is larger than 64 MB</extracomment>
        <translation>%1: file is larger than 64 MB</translation>
    </message>
    <message>
        <source>%1: 读取时文件一直在被修改</source>
        <extracomment>%1: the file kept changing while it was read</extracomment>
        <translation>%1: file kept changing while it was read</translation>
    </message>
    <message>
        <source>%1: 看起来是二进制文件 (第 %2 行有 NUL 字节); 用 --encoding 指定编码才能作为文本添加</source>
        <extracomment>%1: looks like a binary file (a NUL byte on line %2); give --encoding to add it as text</extracomment>
        <translation>%1: looks like a binary file (a NUL byte on line %2); use --encoding to add it as text</translation>
    </message>
    <message>
        <source>%1: 按推测的编码 %2 读取 (另一种编码也同样可能); 请检查, 或用 --encoding 指定</source>
        <extracomment>%1: read as %2, a guess (another encoding read it as plausibly); check it, or give --encoding</extracomment>
        <translation>%1: read as %2, a guess (another encoding is just as likely); check it, or use --encoding</translation>
    </message>
    <message>
        <source>%1: %2 个字节无法按 %3 解码 (第一处在第 %4 行); 请用 --encoding 指定编码</source>
        <extracomment>%1: %2 bytes do not decode as %3 (the first in line %4); give --encoding to choose the encoding</extracomment>
        <translation>%1: bytes that do not decode as %3: %2 (first in line %4); use --encoding to choose the encoding</translation>
    </message>
    <message>
        <source>%1: %2 个字节无法按 %3 解码 (第一处在第 %4 行), 已存为 U+FFFD</source>
        <extracomment>%1: %2 bytes do not decode as %3 (the first in line %4); stored as U+FFFD</extracomment>
        <translation>%1: bytes that do not decode as %3: %2 (first in line %4), stored as U+FFFD</translation>
    </message>
    <message>
        <source>组 %1 已经不在了</source>
        <extracomment>The group %1 is gone (deleted meanwhile)</extracomment>
        <translation>group %1 no longer exists</translation>
    </message>
</context>
<context>
    <name>TAddTextForm</name>
    <message>
        <source>添加代码</source>
        <translation>Add Code</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>文件: </source>
        <translation>File: </translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>名称: </source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Delphi版本: </source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>Delphi版本</source>
        <translation>Delphi version</translation>
    </message>
    <message>
        <source>组: </source>
        <translation>Group: </translation>
    </message>
    <message>
        <source>组</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>编码</source>
        <extracomment>Label of the list of encodings a file can be read in</extracomment>
        <translation>Encoding</translation>
    </message>
    <message>
        <source>编码状态</source>
        <extracomment>Accessible name of the line that says how the file is read (encoding found, bytes that do not decode)</extracomment>
        <translation>Encoding status</translation>
    </message>
    <message>
        <source>预览</source>
        <extracomment>Label of the text preview of the file</extracomment>
        <translation>Preview</translation>
    </message>
    <message>
        <source>预览文件</source>
        <extracomment>Accessible name of the list that picks which of several files the preview shows</extracomment>
        <translation>File to preview</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1/%2: %3</source>
        <extracomment>An entry of the list of files to add: its number, how many, its name</extracomment>
        <translation>%1/%2: %3</translation>
    </message>
    <message>
        <source>按文件名</source>
        <extracomment>Shown in the name field when several files are added: each is named after its file</extracomment>
        <translation>Named after each file</translation>
    </message>
    <message>
        <source>无法读取文件: %1</source>
        <extracomment>The file could not be read (%1: the system&apos;s reason)</extracomment>
        <translation>Could not read the file: %1</translation>
    </message>
    <message>
        <source>文件过大 (上限 64 MB)</source>
        <extracomment>The file is larger than what the program reads</extracomment>
        <translation>File too large (the limit is 64 MB)</translation>
    </message>
    <message>
        <source>读取时文件被修改</source>
        <extracomment>The file kept changing while it was read</extracomment>
        <translation>The file changed while it was being read</translation>
    </message>
    <message>
        <source>%1 个字节无法按 %2 解码, 第一处在第 %3 行</source>
        <extracomment>Bytes that do not decode: %1 how many, %2 the encoding, %3 the line of the first</extracomment>
        <translation>%1 bytes do not decode as %2; the first is on line %3</translation>
    </message>
    <message>
        <source>已手动选择编码</source>
        <extracomment>The user chose the encoding</extracomment>
        <translation>Encoding chosen by hand</translation>
    </message>
    <message>
        <source>自动检测的编码不确定, 请检查预览</source>
        <extracomment>The encoding was detected but is a guess</extracomment>
        <translation>The detected encoding is a guess; please check the preview</translation>
    </message>
    <message>
        <source>自动检测的编码</source>
        <extracomment>The encoding was detected</extracomment>
        <translation>Detected encoding</translation>
    </message>
    <message>
        <source>文件 &quot;%1&quot; 中有 %2 个字节无法按 %3 解码 (第一处在第 %4 行), 它们将存为替换字符.
仍要添加吗? 选择 &quot;否&quot; 可以换一种编码.</source>
        <translation>%2 bytes of the file &quot;%1&quot; do not decode as %3 (the first is on line %4); they will be stored as replacement characters.
Add it anyway? Choose &quot;No&quot; to pick another encoding.</translation>
    </message>
    <message>
        <source>请输入一个代码名称.</source>
        <translation>Please enter a code name.</translation>
    </message>
    <message>
        <source>请选择一个组.</source>
        <translation>Please choose a group.</translation>
    </message>
    <message>
        <source>二进制文件 (第 %1 行有 NUL 字节)</source>
        <extracomment>The file looks binary (%1: the line of its first NUL byte)</extracomment>
        <translation>Binary file (a NUL byte on line %1)</translation>
    </message>
    <message>
        <source>文件 &quot;%1&quot; 看起来是二进制文件 (第 %2 行有 NUL 字节).
仍要作为文本添加吗?</source>
        <translation>The file &quot;%1&quot; looks binary (a NUL byte on line %2).
Add it as text anyway?</translation>
    </message>
</context>
<context>
    <name>TAskBox</name>
    <message>
        <source>确定</source>
        <extracomment>OK (the button of a message)</extracomment>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TBackupCommand</name>
    <message>
        <source>文件</source>
        <extracomment>FILE</extracomment>
        <translation>FILE</translation>
    </message>
    <message>
        <source>把数据库备份到文件 (经过检查; 可像其他数据库一样打开)</source>
        <extracomment>Back up the store to FILE (checked; opens like any store)</extracomment>
        <translation>Back up the store to a file (checked; opens like any store)</translation>
    </message>
    <message>
        <source>副本用数据库的密钥加密, 并在命名为目标文件前经过 PRAGMA integrity_check 检查; 失败时不留下任何文件. 已存在的文件不会被覆盖. 已损坏的数据库不会被复制 (退出状态 3).</source>
        <extracomment>The copy is encrypted under the store&apos;s key and checked with PRAGMA integrity_check before it takes the name FILE; a failure leaves nothing there. An existing FILE is not replaced. A damaged store is not copied (exit status 3).</extracomment>
        <translation>The copy is encrypted with the store&apos;s key and checked with PRAGMA integrity_check before it is given the name FILE; a failure leaves no file behind. An existing file is never overwritten. A damaged store is not copied (exit status 3).</translation>
    </message>
    <message>
        <source>%1: 已经存在; 备份不会覆盖文件</source>
        <extracomment>%1: exists already; a backup never replaces a file</extracomment>
        <translation>%1: already exists; a backup never overwrites a file</translation>
    </message>
    <message>
        <source>%1: 就是数据库本身</source>
        <extracomment>%1: is the store itself</extracomment>
        <translation>%1: is the store itself</translation>
    </message>
    <message>
        <source>%1: 已备份到 %2 (%3 字节, 已检查)</source>
        <extracomment>%1: backed up to %2 (%3 bytes, checked)</extracomment>
        <translation>%1: backed up to %2 (%3 bytes, checked)</translation>
    </message>
</context>
<context>
    <name>TCheckCommand</name>
    <message>
        <source>检查数据库是否完好 (PRAGMA integrity_check)</source>
        <extracomment>Check that the store is sound (PRAGMA integrity_check)</extracomment>
        <translation>Check that the store is intact (PRAGMA integrity_check)</translation>
    </message>
    <message>
        <source>完好时输出 &quot;ok&quot;, 否则输出发现的问题或文本与校验和不符的代码, 退出状态为 3.</source>
        <extracomment>Prints &quot;ok&quot;, or the problems found, or the codes whose text no longer matches its checksum; exit status 3 when the store or a code is damaged.</extracomment>
        <translation>Prints &quot;ok&quot; when the store is intact; otherwise prints the problems found or the codes whose text does not match its checksum, and exits with status 3.</translation>
    </message>
    <message>
        <source>代码已损坏 (文本与校验和不符): %1/%2 (%3)</source>
        <extracomment>A damaged code: its text no longer matches its checksum (%1 group, %2 code, %3 id)</extracomment>
        <translation>damaged code (text does not match its checksum): %1/%2 (%3)</translation>
    </message>
    <message>
        <source>%1: %2 个代码已损坏 (文本与校验和不符)</source>
        <extracomment>%1: %2 codes are damaged (their text no longer matches its checksum)</extracomment>
        <translation>%1: damaged codes: %2 (text does not match its checksum)</translation>
    </message>
    <message>
        <source>%1: 数据库已损坏 (发现 %2 个问题)</source>
        <extracomment>%1: the store is damaged (%2 problems found)</extracomment>
        <translation>%1: the store is damaged (problems found: %2)</translation>
    </message>
</context>
<context>
    <name>TCliHelp</name>
    <message>
        <source>使用这个数据库文件 (不按数据文件夹和 Config.ini 查找)</source>
        <extracomment>Use this store file (do not look in the data folder and Config.ini)</extracomment>
        <translation>use this store file (instead of looking in the data folder and Config.ini)</translation>
    </message>
    <message>
        <source>文件</source>
        <extracomment>FILE</extracomment>
        <translation>FILE</translation>
    </message>
    <message>
        <source>数据文件夹: 在这里找 Config.ini 和 CodeData.db3</source>
        <extracomment>Data folder: where Config.ini and CodeData.db3 are</extracomment>
        <translation>data folder: where to look for Config.ini and CodeData.db3</translation>
    </message>
    <message>
        <source>文件夹</source>
        <extracomment>DIR</extracomment>
        <translation>DIR</translation>
    </message>
    <message>
        <source>消息和帮助的语言: zh 或 en (默认按窗口程序选的语言, 否则按系统的语言)</source>
        <extracomment>Language of the messages and help: zh or en (default: the language chosen in the window, else the system&apos;s)</extracomment>
        <translation>language of messages and help: zh or en (default: the window&apos;s choice, else the system&apos;s language)</translation>
    </message>
    <message>
        <source>输出一个 JSON 文档 (给程序读)</source>
        <extracomment>Print one JSON document (for programs)</extracomment>
        <translation>print one JSON document (for programs)</translation>
    </message>
    <message>
        <source>显示帮助</source>
        <translation>show this help</translation>
    </message>
    <message>
        <source>显示版本</source>
        <translation>show the version</translation>
    </message>
    <message>
        <source>用法: snippora-cli [全局选项] %1</source>
        <extracomment>Usage: snippora-cli [global options] %1</extracomment>
        <translation>Usage: snippora-cli [global options] %1</translation>
    </message>
    <message>
        <source>选项:</source>
        <extracomment>Options:</extracomment>
        <translation>Options:</translation>
    </message>
    <message>
        <source>全局选项 (--store, --data-dir, --json, --lang) 见 snippora-cli --help.</source>
        <extracomment>For the global options (--store, --data-dir, --json, --lang) see snippora-cli --help.</extracomment>
        <translation>For the global options (--store, --data-dir, --json, --lang) see snippora-cli --help.</translation>
    </message>
    <message>
        <source>命令 [参数...]</source>
        <extracomment>COMMAND [ARGUMENTS...]</extracomment>
        <translation>COMMAND [ARGUMENTS...]</translation>
    </message>
    <message>
        <source>在终端里使用 Snippora 的代码数据库: 查找, 列出, 显示, 添加, 导入, 导出, 备份和整理代码组和代码.</source>
        <extracomment>Snippora&apos;s code store from the terminal: search, list, show, add, import, export, back up and tidy groups and codes.</extracomment>
        <translation>Work with Snippora&apos;s code store from the terminal: search, list, show, add, import, export, back up and tidy groups and codes.</translation>
    </message>
    <message>
        <source>命令:</source>
        <extracomment>Commands:</extracomment>
        <translation>Commands:</translation>
    </message>
    <message>
        <source>全局选项:</source>
        <extracomment>Global options:</extracomment>
        <translation>Global options:</translation>
    </message>
    <message>
        <source>组写作组名或 #ID, 代码写作代码名或 #ID (ID 见 groups 和 list).</source>
        <extracomment>GROUP is a group name or #ID, a code is a code name or #ID (see groups and list for the IDs).</extracomment>
        <translation>A GROUP is a group name or #ID, a code is a code name or #ID (groups and list show the IDs).</translation>
    </message>
    <message>
        <source>不给 --store 时, 数据库按窗口程序的规则查找: 数据文件夹里 Config.ini 记下的数据库, 否则数据文件夹里的 CodeData.db3.</source>
        <extracomment>Without --store the store is found as the window finds it: the store Config.ini in the data folder records, else CodeData.db3 in the data folder.</extracomment>
        <translation>Without --store, the store is found as the window finds it: the store recorded in Config.ini in the data folder, else CodeData.db3 in the data folder.</translation>
    </message>
    <message>
        <source>退出状态: 0 成功, 1 没有找到, 2 用法错误, 3 数据库或文件出错.</source>
        <extracomment>Exit status: 0 success, 1 nothing found, 2 usage error, 3 store or file error.</extracomment>
        <translation>Exit status: 0 success, 1 nothing found, 2 usage error, 3 store or file error.</translation>
    </message>
    <message>
        <source>&quot;snippora-cli 命令 --help&quot; 显示一个命令的帮助.</source>
        <extracomment>&quot;snippora-cli COMMAND --help&quot; shows the help of one command.</extracomment>
        <translation>&quot;snippora-cli COMMAND --help&quot; shows the help of a command.</translation>
    </message>
</context>
<context>
    <name>TCliProgram</name>
    <message>
        <source>意外的错误</source>
        <extracomment>Unexpected failure</extracomment>
        <translation>unexpected error</translation>
    </message>
    <message>
        <source>无法写入标准输出: %1</source>
        <extracomment>Cannot write to standard output: %1</extracomment>
        <translation>cannot write to standard output: %1</translation>
    </message>
    <message>
        <source>未知选项: %1</source>
        <extracomment>Unknown option: %1</extracomment>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>未知的语言 %1 (可用 zh 或 en)</source>
        <extracomment>Unknown language %1 (use zh or en)</extracomment>
        <translation>unknown language %1 (use zh or en)</translation>
    </message>
    <message>
        <source>没有给出命令</source>
        <extracomment>No command given</extracomment>
        <translation>no command given</translation>
    </message>
    <message>
        <source>未知命令 %1</source>
        <extracomment>Unknown command %1</extracomment>
        <translation>unknown command %1</translation>
    </message>
    <message>
        <source>--%1 需要一个值</source>
        <extracomment>--%1 needs a value</extracomment>
        <translation>--%1 needs a value</translation>
    </message>
    <message>
        <source>--store 和 --data-dir 不能同时使用</source>
        <extracomment>--store and --data-dir cannot be used together</extracomment>
        <translation>--store and --data-dir cannot be used together</translation>
    </message>
    <message>
        <source>缺少参数</source>
        <extracomment>Missing arguments</extracomment>
        <translation>missing arguments</translation>
    </message>
    <message>
        <source>多余的参数: %1</source>
        <extracomment>Too many arguments: %1</extracomment>
        <translation>too many arguments: %1</translation>
    </message>
</context>
<context>
    <name>TCliRecords</name>
    <message>
        <source>名字是空的</source>
        <extracomment>The name is empty</extracomment>
        <translation>the name is empty</translation>
    </message>
    <message>
        <source>名字 %1 含有换行或其他控制字符</source>
        <extracomment>The name %1 holds a line break or another control character</extracomment>
        <translation>the name %1 contains a line break or another control character</translation>
    </message>
    <message>
        <source>不认识的版本 %1; 可用的版本: %2</source>
        <extracomment>Unknown version %1; one of: %2</extracomment>
        <translation>unknown version %1; valid versions: %2</translation>
    </message>
</context>
<context>
    <name>TCodeExporter</name>
    <message>
        <source>代码已不在数据库中</source>
        <extracomment>The code is no longer in the store</extracomment>
        <translation>the code is no longer in the store</translation>
    </message>
    <message>
        <source>未知编码 &quot;%1&quot;</source>
        <extracomment>Unknown encoding &quot;%1&quot;</extracomment>
        <translation>unknown encoding &quot;%1&quot;</translation>
    </message>
    <message>
        <source>未写入: %1 编码无法表示字符 %2</source>
        <extracomment>Not written: &quot;%1&quot; cannot hold the characters %2</extracomment>
        <translation>not written: the encoding %1 cannot hold the characters %2</translation>
    </message>
    <message>
        <source>文本与其校验和不符 (数据库已损坏)</source>
        <extracomment>The code&apos;s text no longer matches its checksum: the store is damaged</extracomment>
        <translation>text does not match its checksum (the store is damaged)</translation>
    </message>
</context>
<context>
    <name>TCommandLine</name>
    <message>
        <source>Delphi (Object Pascal) 源代码笔记本.</source>
        <extracomment>A notebook for Delphi (Object Pascal) source code.</extracomment>
        <translation>A notebook for Delphi (Object Pascal) source code.</translation>
    </message>
    <message>
        <source>显示本帮助并退出.</source>
        <translation>Show this help and exit.</translation>
    </message>
    <message>
        <source>显示版本并退出.</source>
        <translation>Show the version and exit.</translation>
    </message>
    <message>
        <source>把 Config.ini 和默认数据库 CodeData.db3 放在文件夹 DIR 中 (不存在时创建), 而不是程序所在的文件夹.</source>
        <extracomment>Keep Config.ini and the default store CodeData.db3 in DIR (made when missing) instead of beside the program.</extracomment>
        <translation>Keep Config.ini and the default store CodeData.db3 in the folder DIR (created when missing) instead of the program&apos;s folder.</translation>
    </message>
    <message>
        <source>窗口使用的语言 LANG: zh (中文) 或 en (英文). 不给出时, 使用 &quot;选项 &gt; 语言&quot; 中的选择, 否则使用桌面的语言.</source>
        <extracomment>Show the windows in LANG: zh (Chinese) or en (English). Without it, the choice made in Options &gt; Language applies, else the desktop&apos;s language.</extracomment>
        <translation>Show the windows in LANG: zh (Chinese) or en (English). Without it, the choice made in &quot;Options &gt; Language&quot; applies, else the desktop&apos;s language.</translation>
    </message>
    <message>
        <source>要打开的数据库文件 (与 &quot;文件 &gt; 打开数据库&quot; 相同).</source>
        <extracomment>The store file to open (as File &gt; Open Store does).</extracomment>
        <translation>The store file to open (as &quot;File &gt; Open Store&quot; does).</translation>
    </message>
    <message>
        <source>未知的参数: %1</source>
        <extracomment>Unknown argument: %1</extracomment>
        <translation>Unknown argument: %1</translation>
    </message>
    <message>
        <source>未知的语言 &quot;%1&quot;: 请使用 zh 或 en.</source>
        <extracomment>Unknown language &quot;%1&quot;: use zh or en.</extracomment>
        <translation>Unknown language &quot;%1&quot;: use zh or en.</translation>
    </message>
</context>
<context>
    <name>TCompactCommand</name>
    <message>
        <source>整理数据库文件, 释放空闲空间</source>
        <extracomment>Compact the store file (give free space back)</extracomment>
        <translation>Compact the store file and free unused space</translation>
    </message>
    <message>
        <source>整理前先在数据库旁的 &quot;Backups&quot; 文件夹中写入安全副本 (保留最新的十个); 已损坏的数据库不会被整理 (退出状态 3).</source>
        <extracomment>A safety copy of the store is written to the &quot;Backups&quot; folder beside it first (the ten newest are kept); a damaged store is not compacted (exit status 3).</extracomment>
        <translation>A safety copy is first written to the &quot;Backups&quot; folder next to the store (the ten newest are kept); a damaged store is not compacted (exit status 3).</translation>
    </message>
    <message>
        <source>%1: 整理前 %2 字节, 整理后 %3 字节; 安全副本 %4</source>
        <extracomment>%1: %2 bytes before, %3 bytes after; safety copy %4</extracomment>
        <translation>%1: %2 bytes before, %3 bytes after; safety copy %4</translation>
    </message>
</context>
<context>
    <name>TDamagedCodes</name>
    <message>
        <source>... 另有 %1 个</source>
        <extracomment>Last line of a list of codes cut short: &quot;... and %n more&quot;</extracomment>
        <translation>... and %1 more</translation>
    </message>
</context>
<context>
    <name>TExportCommand</name>
    <message>
        <source>(组 [代码名|#ID] | --all) --to 文件夹 [--encoding 编码] [--line-break crlf|lf] [--force]</source>
        <extracomment>(GROUP [NAME|#ID] | --all) --to DIR [--encoding E] [--line-break crlf|lf] [--force]</extracomment>
        <translation>(GROUP [NAME|#ID] | --all) --to DIR [--encoding ENCODING] [--line-break crlf|lf] [--force]</translation>
    </message>
    <message>
        <source>把代码写成文件: 一个代码, 一个组, 或者所有组</source>
        <extracomment>Write codes to files: one code, a group, or every group</extracomment>
        <translation>Write codes to files: one code, one group, or all groups</translation>
    </message>
    <message>
        <source>代码按它的来源文件的样子写出 (编码, BOM, 换行符), 没有来源记录时用数据库的窄编码和 CR LF; 文件名为代码名加上来源文件的扩展名 (默认 .pas), 并处理成安全且不重复的名字. --all 把每个组写到以组名命名的子文件夹. 没有 --force 时不会覆盖已有的文件: 保留它们, 列出来, 退出状态为 3. 编码无法表示代码文本时改用带 BOM 的 UTF-8 写出 (并列出); 但用 --encoding 指定了编码时不写出该代码.</source>
        <extracomment>A code is written as the file it was added from (its encoding, byte-order mark and line breaks), else in the store&apos;s narrow encoding with CR LF; the file is named after the code with the extension of its source (default .pas), made safe and unique. --all writes every group into a sub-folder named after it. Existing files are never replaced without --force: they are kept, listed, and the exit status is 3. A code whose encoding cannot hold its text is written as UTF-8 with a byte-order mark (and listed), unless --encoding asked for that encoding: then it is not written.</extracomment>
        <translation>A code is written as its source file was (encoding, BOM, line breaks), or in the store&apos;s narrow encoding with CR LF when its source is not recorded; the file is named after the code plus the extension of its source file (default .pas), made safe and unique. --all writes each group to a subfolder named after the group. Without --force existing files are not overwritten: they are kept and listed, and the exit status is 3. A code whose text its encoding cannot represent is written as UTF-8 with a BOM instead (and listed); but when --encoding names the encoding, that code is not written.</translation>
    </message>
    <message>
        <source>所有组, 每组一个子文件夹</source>
        <extracomment>Every group, each into a sub-folder</extracomment>
        <translation>all groups, one subfolder each</translation>
    </message>
    <message>
        <source>写入的文件夹 (不存在时新建)</source>
        <extracomment>The folder to write to (made when missing)</extracomment>
        <translation>folder to write to (created if missing)</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>DIR</translation>
    </message>
    <message>
        <source>用这个编码写出: %1</source>
        <extracomment>Write in this encoding: %1</extracomment>
        <translation>write in this encoding: %1</translation>
    </message>
    <message>
        <source>编码</source>
        <translation>ENCODING</translation>
    </message>
    <message>
        <source>换行符: crlf 或 lf</source>
        <extracomment>Line breaks: crlf or lf</extracomment>
        <translation>line breaks: crlf or lf</translation>
    </message>
    <message>
        <source>覆盖已有的文件</source>
        <extracomment>Replace files that exist already</extracomment>
        <translation>overwrite existing files</translation>
    </message>
    <message>
        <source>不认识的编码 %1; 可用的编码: %2</source>
        <extracomment>Unknown encoding %1; one of: %2</extracomment>
        <translation>unknown encoding %1; valid encodings: %2</translation>
    </message>
    <message>
        <source>--line-break 只能是 crlf 或 lf, 不能是 %1</source>
        <extracomment>--line-break is crlf or lf, not %1</extracomment>
        <translation>--line-break must be crlf or lf, not %1</translation>
    </message>
    <message>
        <source>--all 不能与组一起使用</source>
        <extracomment>--all takes no GROUP</extracomment>
        <translation>--all cannot be used with a group</translation>
    </message>
    <message>
        <source>请给出组或 --all</source>
        <extracomment>Give GROUP or --all</extracomment>
        <translation>give a group or --all</translation>
    </message>
    <message>
        <source>缺少 --to 文件夹</source>
        <extracomment>--to DIR is missing</extracomment>
        <translation>missing --to DIR</translation>
    </message>
    <message>
        <source>导出在写出 %1 个文件后中断: %2</source>
        <extracomment>The export stopped after %1 files: %2</extracomment>
        <translation>export stopped (files written: %1): %2</translation>
    </message>
    <message>
        <source>%1: %2 个文件已经存在, 未覆盖 (写出了 %3 个); 用 --force 覆盖</source>
        <extracomment>%1: %2 files exist already and were kept (%3 written); --force replaces them</extracomment>
        <translation>%1: files that already exist and were not overwritten: %2 (written: %3); use --force to overwrite them</translation>
    </message>
    <message>
        <source>%1 个代码没有写出 (写出了 %2 个); 第一个: %3/%4: %5</source>
        <extracomment>%1 codes were not written (%2 written); the first: %3/%4: %5</extracomment>
        <translation>codes not written: %1 (written: %2); first: %3/%4: %5</translation>
    </message>
    <message>
        <source>已写出 %1 个代码到 %2 (其中覆盖 %3 个)</source>
        <extracomment>%1 codes written to %2 (%3 replaced)</extracomment>
        <translation>Codes written to %2: %1 (overwritten: %3)</translation>
    </message>
    <message>
        <source>%1/%2: 编码无法表示 %3, 已按 UTF-8 写出</source>
        <extracomment>%1/%2: written as UTF-8, its encoding cannot hold %3</extracomment>
        <translation>%1/%2: the encoding cannot represent %3; written as UTF-8</translation>
    </message>
</context>
<context>
    <name>TFolderImport</name>
    <message>
        <source>%1 个字节无法按 %2 解码, 第一处在第 %3 行</source>
        <extracomment>Why a file did not decode: %1 bytes, %2 the encoding, %3 the line of the first</extracomment>
        <translation>%1 bytes do not decode as %2; the first is on line %3</translation>
    </message>
    <message>
        <source>%1, 上限 %2</source>
        <extracomment>Size of a file too large to import (%1) and the limit (%2)</extracomment>
        <translation>%1; the limit is %2</translation>
    </message>
</context>
<context>
    <name>TGroupsCommand</name>
    <message>
        <source>列出代码组: ID, 名称, 代码数</source>
        <extracomment>List the groups: ID, name, number of codes</extracomment>
        <translation>List the groups: ID, name, number of codes</translation>
    </message>
    <message>
        <source>只列出组名, 一行一个</source>
        <extracomment>Only the group names, one per line</extracomment>
        <translation>list only the group names, one per line</translation>
    </message>
</context>
<context>
    <name>TImportCommand</name>
    <message>
        <source>文件夹 (--group 组 | --group-per-folder) [--ext .pas,.dpr,...] [--version 版本]</source>
        <extracomment>DIR (--group GROUP | --group-per-folder) [--ext .pas,.dpr,...] [--version V]</extracomment>
        <translation>DIR (--group GROUP | --group-per-folder) [--ext .pas,.dpr,...] [--version VERSION]</translation>
    </message>
    <message>
        <source>导入一个文件夹 (含子文件夹) 中的源文件</source>
        <extracomment>Import a folder tree of source files</extracomment>
        <translation>Import the source files of a folder and its subfolders</translation>
    </message>
    <message>
        <source>文件夹及其子文件夹中扩展名符合的文件 (默认: %1) 各成为一个代码. --group 把它们都放入一个组 (没有这个名字的组时新建); --group-per-folder 每个文件夹一个组, 组名为该文件夹相对于导入文件夹的路径 (直接在导入文件夹中的文件放入以导入文件夹命名的组). 组里已有同名同文本的代码时跳过该文件; 无法读取或解码的文件也跳过并列出. 导入前先在数据库旁的 &quot;Backups&quot; 文件夹中写入数据库的安全副本.</source>
        <extracomment>Every file with one of the extensions (default: %1) in DIR and its sub-folders becomes a code. --group puts them all into one group (made when no group has that name); --group-per-folder makes one group per folder, named after the folder&apos;s path relative to DIR (the files directly in DIR go to a group named after DIR itself). Files the group has already with the same name and text are skipped; files that cannot be read or decoded are skipped and listed. A safety copy of the store is written to the &quot;Backups&quot; folder beside it first.</extracomment>
        <translation>Each file in DIR and its subfolders with a matching extension (default: %1) becomes a code. --group puts them all into one group (created if no group has that name); --group-per-folder makes one group per folder, named after the folder&apos;s path relative to DIR (files directly in DIR go to a group named after DIR). A file is skipped when its group already has a code with the same name and text; files that cannot be read or decoded are skipped too, and listed. Before the import, a safety copy of the store is written to the &quot;Backups&quot; folder next to it.</translation>
    </message>
    <message>
        <source>所有文件放入这个组 (组名或 #ID); 没有时新建</source>
        <extracomment>All files into this group (name or #ID); made when no group has that name</extracomment>
        <translation>put all files into this group (name or #ID); created if missing</translation>
    </message>
    <message>
        <source>组</source>
        <translation>GROUP</translation>
    </message>
    <message>
        <source>每个文件夹一个组, 组名为相对路径</source>
        <extracomment>One group per folder, named after its path relative to DIR</extracomment>
        <translation>one group per folder, named after its relative path</translation>
    </message>
    <message>
        <source>要导入的扩展名, 用逗号分隔</source>
        <extracomment>The file name extensions to import, separated by commas</extracomment>
        <translation>file extensions to import, separated by commas</translation>
    </message>
    <message>
        <source>扩展名</source>
        <translation>EXTS</translation>
    </message>
    <message>
        <source>代码的 Delphi 版本 (默认 Unknown)</source>
        <extracomment>The Delphi version of the codes (default Unknown)</extracomment>
        <translation>Delphi version of the codes (default: Unknown)</translation>
    </message>
    <message>
        <source>版本</source>
        <translation>VERSION</translation>
    </message>
    <message>
        <source>请给出 --group 或 --group-per-folder 之一</source>
        <extracomment>Give either --group or --group-per-folder</extracomment>
        <translation>give either --group or --group-per-folder</translation>
    </message>
    <message>
        <source>--ext 没有给出扩展名</source>
        <extracomment>--ext names no extension</extracomment>
        <translation>--ext names no extension</translation>
    </message>
    <message>
        <source>%1: 文件夹不存在</source>
        <extracomment>%1: no such folder</extracomment>
        <translation>%1: no such folder</translation>
    </message>
    <message>
        <source>安全副本: %1</source>
        <extracomment>Safety copy: %1</extracomment>
        <translation>Safety copy: %1</translation>
    </message>
    <message>
        <source>%1: 导入中断 (%2); 之前导入的代码已保留</source>
        <extracomment>%1: the import stopped (%2); what was imported before is kept</extracomment>
        <translation>%1: import stopped (%2); the codes imported before are kept</translation>
    </message>
</context>
<context>
    <name>TImportFolderForm</name>
    <message>
        <source>导入文件夹</source>
        <extracomment>Title of the folder import dialog</extracomment>
        <translation>Import Folder</translation>
    </message>
    <message>
        <source>文件夹</source>
        <extracomment>Label of the folder field</extracomment>
        <translation>Folder</translation>
    </message>
    <message>
        <source>扩展名</source>
        <extracomment>Label of the field of file extensions to import</extracomment>
        <translation>Extensions</translation>
    </message>
    <message>
        <source>导入到一个组:</source>
        <extracomment>Import every file into one group (chosen or typed)</extracomment>
        <translation>Into one group:</translation>
    </message>
    <message>
        <source>导入到一个组</source>
        <translation>Into one group</translation>
    </message>
    <message>
        <source>目标组</source>
        <extracomment>Accessible name of the group list of the folder import</extracomment>
        <translation>Target group</translation>
    </message>
    <message>
        <source>每个文件夹一个组 (组名为相对路径)</source>
        <extracomment>Import each folder into a group of its own, named after its path</extracomment>
        <translation>One group per folder (named after its relative path)</translation>
    </message>
    <message>
        <source>每个文件夹一个组</source>
        <translation>One group per folder</translation>
    </message>
    <message>
        <source>Delphi版本: </source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>Delphi版本</source>
        <translation>Delphi version</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>选择要导入的文件夹</source>
        <extracomment>Title of the folder chooser of the folder import</extracomment>
        <translation>Choose the Folder to Import</translation>
    </message>
    <message>
        <source>请选择一个文件夹.</source>
        <extracomment>The folder import needs a folder</extracomment>
        <translation>Please choose a folder.</translation>
    </message>
    <message>
        <source>文件夹不存在: %1</source>
        <extracomment>The folder typed does not exist (%1: the folder)</extracomment>
        <translation>The folder does not exist: %1</translation>
    </message>
    <message>
        <source>请输入至少一个扩展名.</source>
        <extracomment>The folder import needs at least one file extension</extracomment>
        <translation>Please enter at least one extension.</translation>
    </message>
    <message>
        <source>请选择或输入一个组.</source>
        <extracomment>The folder import into one group needs a group</extracomment>
        <translation>Please choose or type a group.</translation>
    </message>
</context>
<context>
    <name>TImportProgressForm</name>
    <message>
        <source>正在导入文件夹</source>
        <extracomment>Title of the window that shows a folder import&apos;s progress</extracomment>
        <translation>Importing Folder</translation>
    </message>
    <message>
        <source>导入的文件夹</source>
        <extracomment>Accessible name of the label with the folder being imported</extracomment>
        <translation>Folder being imported</translation>
    </message>
    <message>
        <source>进度</source>
        <extracomment>Accessible name of the label with the count of files done</extracomment>
        <translation>Progress</translation>
    </message>
    <message>
        <source>当前文件</source>
        <extracomment>Accessible name of the label with the file being read</extracomment>
        <translation>Current file</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>正在查找文件...</source>
        <extracomment>Before the folder has been read</extracomment>
        <translation>Looking for files...</translation>
    </message>
    <message>
        <source>已处理 %1 / %2 个文件</source>
        <extracomment>Files done (%1) of files found (%2)</extracomment>
        <translation>%1 of %2 files done</translation>
    </message>
    <message>
        <source>正在取消, 等待当前批次写完...</source>
        <extracomment>The import was asked to stop and finishes the batch it is writing</extracomment>
        <translation>Cancelling; waiting for the current batch to be written...</translation>
    </message>
</context>
<context>
    <name>TImportSummary</name>
    <message>
        <source>无法读取 (%1)</source>
        <extracomment>A file was skipped: it could not be read (%1: the system&apos;s reason)</extracomment>
        <translation>could not be read (%1)</translation>
    </message>
    <message>
        <source>无法解码 (%1)</source>
        <extracomment>A file was skipped: some bytes do not decode (%1: how many bytes, in which encoding, first line)</extracomment>
        <translation>does not decode (%1)</translation>
    </message>
    <message>
        <source>空文件</source>
        <extracomment>A file was skipped: it holds no text</extracomment>
        <translation>empty file</translation>
    </message>
    <message>
        <source>读取时文件被修改</source>
        <extracomment>A file was skipped: it changed while it was being read</extracomment>
        <translation>the file changed while it was being read</translation>
    </message>
    <message>
        <source>无法读取文件夹 (%1)</source>
        <extracomment>A folder was skipped: it could not be listed (%1: the system&apos;s reason)</extracomment>
        <translation>the folder could not be read (%1)</translation>
    </message>
    <message>
        <source>链接指向上级文件夹, 已跳过</source>
        <extracomment>A folder was skipped: a link leads back to a folder above it</extracomment>
        <translation>skipped: a link leads back to a folder above it</translation>
    </message>
    <message>
        <source>文件夹已通过另一路径导入, 已跳过</source>
        <extracomment>A folder was skipped: a link leads to a folder that was imported already</extracomment>
        <translation>skipped: the folder was imported by another path already</translation>
    </message>
    <message>
        <source>不是文件夹</source>
        <extracomment>The chosen path is not a folder</extracomment>
        <translation>not a folder</translation>
    </message>
    <message>
        <source>导入期间该组已被删除</source>
        <extracomment>A file was skipped: its group was deleted while the import ran</extracomment>
        <translation>the group was deleted during the import</translation>
    </message>
    <message>
        <source>已导入: %1 个文件 (共找到 %2 个)</source>
        <extracomment>Summary of a folder import: how many files were imported (%1) of how many found (%2)</extracomment>
        <translation>Imported: %1 files (of %2 found)</translation>
    </message>
    <message>
        <source>新建组: %1 个</source>
        <extracomment>Summary: new groups made by the import</extracomment>
        <translation>New groups: %1</translation>
    </message>
    <message>
        <source>已跳过 (同名同文本已存在): %1 个文件</source>
        <extracomment>Summary: files skipped because the group already has a code with the same name and text</extracomment>
        <translation>Skipped (same name and text exist already): %1 files</translation>
    </message>
    <message>
        <source>已跳过 (其他原因, 见下): %1 个</source>
        <extracomment>Summary: files and folders skipped for another reason (listed below)</extracomment>
        <translation>Skipped (other reasons, see below): %1</translation>
    </message>
    <message>
        <source>已取消: 还有 %1 个文件未导入</source>
        <extracomment>Summary: the import was cancelled; %1 files were not imported</extracomment>
        <translation>Cancelled: %1 files were not imported</translation>
    </message>
    <message>
        <source>导入失败: %1 (还有 %2 个文件未导入)</source>
        <extracomment>Summary: the import stopped on a failure of the store (%1: the message); %2 files were not imported</extracomment>
        <translation>Import failed: %1 (%2 files were not imported)</translation>
    </message>
    <message>
        <source>导入文件夹: %1</source>
        <extracomment>Summary: the folder that was imported</extracomment>
        <translation>Imported folder: %1</translation>
    </message>
    <message>
        <source>跳过的文件和文件夹:</source>
        <extracomment>Summary: heading of the list of skipped files and folders</extracomment>
        <translation>Skipped files and folders:</translation>
    </message>
    <message>
        <source>按推测的编码读取的文件 (请检查):</source>
        <extracomment>Summary: heading of the list of files whose encoding was a guess</extracomment>
        <translation>Files read in a guessed encoding (please check):</translation>
    </message>
    <message>
        <source>文件过大 (%1)</source>
        <extracomment>A file was skipped: larger than the limit (%1: its size and the limit)</extracomment>
        <translation>file too large (%1)</translation>
    </message>
    <message>
        <source>二进制文件 (第 %1 行有 NUL 字节)</source>
        <extracomment>A file was skipped: it looks binary (%1: the line of its first NUL byte)</extracomment>
        <translation>binary file (a NUL byte on line %1)</translation>
    </message>
</context>
<context>
    <name>TImportSummaryForm</name>
    <message>
        <source>导入结果</source>
        <extracomment>Title of the window with the summary of a folder import</extracomment>
        <translation>Import Results</translation>
    </message>
    <message>
        <source>导入结果列表</source>
        <extracomment>Accessible name of the list of skipped files of a folder import</extracomment>
        <translation>Import results list</translation>
    </message>
    <message>
        <source>复制到剪贴板</source>
        <extracomment>Copies the whole summary to the clipboard</extracomment>
        <translation>Copy to Clipboard</translation>
    </message>
    <message>
        <source>关闭</source>
        <extracomment>Closes the summary</extracomment>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TListCommand</name>
    <message>
        <source>[组]</source>
        <extracomment>[GROUP]</extracomment>
        <translation>[GROUP]</translation>
    </message>
    <message>
        <source>列出代码: 组, ID, 名称, 版本, 大小 (存储的字节数)</source>
        <extracomment>List codes: group, ID, name, version, size (bytes as stored)</extracomment>
        <translation>List codes: group, ID, name, version, size (bytes as stored)</translation>
    </message>
    <message>
        <source>不给组时列出所有组的代码.</source>
        <extracomment>Without GROUP, the codes of every group are listed.</extracomment>
        <translation>Without GROUP, the codes of all groups are listed.</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>正在复制数据库...</source>
        <extracomment>Copying the store...</extracomment>
        <translation>Copying the store...</translation>
    </message>
    <message>
        <source>正在检查副本...</source>
        <extracomment>Checking the copy... (after the store was copied)</extracomment>
        <translation>Checking the copy...</translation>
    </message>
    <message>
        <source>数据库 &quot;%1&quot; 已损坏: 完整性检查发现了问题. 未做任何更改.</source>
        <extracomment>The store &quot;%1&quot; is damaged: the integrity check found problems. Nothing was changed.</extracomment>
        <translation>The store &quot;%1&quot; is damaged: the integrity check found problems. Nothing was changed.</translation>
    </message>
    <message>
        <source>没有它的安全副本. 请先复制该文件再做更改; 如有自己的备份, 请打开它.</source>
        <extracomment>There is no safety copy of it. Copy the file before you change anything, and open a backup of your own if you have one.</extracomment>
        <translation>There is no safety copy of it. Copy the file before you change anything, and open a backup of your own if you have one.</translation>
    </message>
    <message>
        <source>请用 文件 &gt; 打开数据库 打开它最新的安全副本: &quot;%1&quot;</source>
        <extracomment>Open its newest safety copy with File &gt; Open Store: &quot;%1&quot;</extracomment>
        <translation>Open its newest safety copy with File &gt; Open Store: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>数据库已损坏</source>
        <extracomment>Store damaged</extracomment>
        <translation>Store Damaged</translation>
    </message>
    <message>
        <source>安全副本</source>
        <extracomment>Safety copy (title of the progress dialog)</extracomment>
        <translation>Safety Copy</translation>
    </message>
    <message>
        <source>未能写入数据库的安全副本, 操作未执行:</source>
        <extracomment>No safety copy of the store could be made, so the operation was not done:</extracomment>
        <translation>No safety copy of the store could be written, so nothing was done:</translation>
    </message>
    <message>
        <source>安全副本失败</source>
        <extracomment>Safety copy failed</extracomment>
        <translation>Safety Copy Failed</translation>
    </message>
    <message>
        <source>( DB3 File )|*.db3</source>
        <extracomment>The file type of stores in the file dialog</extracomment>
        <translation>Snippora stores (*.db3)|*.db3</translation>
    </message>
    <message>
        <source>备份数据库</source>
        <extracomment>Back up the store (title of the progress dialog)</extracomment>
        <translation>Back Up Store</translation>
    </message>
    <message>
        <source>备份失败</source>
        <extracomment>Backup failed</extracomment>
        <translation>Backup Failed</translation>
    </message>
    <message>
        <source>数据库已备份到 &quot;%1&quot;. 备份可像其他数据库一样打开 (文件 &gt; 打开数据库).</source>
        <extracomment>The store was backed up to &quot;%1&quot;. The backup opens like any store (File &gt; Open Store).</extracomment>
        <translation>The store was backed up to &quot;%1&quot;. The backup opens like any store (File &gt; Open Store).</translation>
    </message>
    <message>
        <source>编码:</source>
        <extracomment>Encoding:</extracomment>
        <translation>Encoding:</translation>
    </message>
    <message>
        <source>换行符:</source>
        <extracomment>Line break:</extracomment>
        <translation>Line breaks:</translation>
    </message>
    <message>
        <source>以换行符结束</source>
        <extracomment>End with a line break</extracomment>
        <translation>End with a line break</translation>
    </message>
    <message>
        <source>写入 BOM (仅 Unicode 编码)</source>
        <extracomment>Byte-order mark (Unicode encodings only)</extracomment>
        <translation>Write a byte-order mark (Unicode encodings only)</translation>
    </message>
    <message>
        <source>未选择一个代码项目.</source>
        <translation>No code is selected.</translation>
    </message>
    <message>
        <source>无可保存代码.</source>
        <translation>There is no code to save.</translation>
    </message>
    <message>
        <source>代码 &quot;%1&quot; 已被删除, 没有导出.</source>
        <extracomment>The code &quot;%1&quot; was deleted meanwhile; nothing was exported.</extracomment>
        <translation>The code &quot;%1&quot; was deleted; nothing was exported.</translation>
    </message>
    <message>
        <source>保存代码文件</source>
        <extracomment>Unknown encoding &quot;%1&quot;.
----------
Save code file</extracomment>
        <translation>Save Code to File</translation>
    </message>
    <message>
        <source>未知编码 &quot;%1&quot;.</source>
        <translation>Unknown encoding &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>编码 %1 无法表示代码中的这些字符:
%2

改用 UTF-8 (带 BOM) 保存吗?</source>
        <extracomment>The encoding %1 cannot hold these characters of the code:
%2

Save it as UTF-8 (with a byte-order mark) instead?</extracomment>
        <translation>The encoding %1 cannot hold these characters of the code:
%2

Save it as UTF-8 (with a byte-order mark) instead?</translation>
    </message>
    <message>
        <source>以 UTF-8 保存</source>
        <extracomment>Save as UTF-8</extracomment>
        <translation>Save as UTF-8</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>导出组</source>
        <extracomment>Select a group first.</extracomment>
        <translation>Export Group</translation>
    </message>
    <message>
        <source>请先选择一个代码组.</source>
        <translation>Please select a group first.</translation>
    </message>
    <message>
        <source>导出组 &quot;%1&quot;</source>
        <extracomment>Export group &quot;%1&quot;</extracomment>
        <translation>Export Group &quot;%1&quot;</translation>
    </message>
    <message>
        <source>导出全部</source>
        <extracomment>Export all groups</extracomment>
        <translation>Export All</translation>
    </message>
    <message>
        <source>选择导出到的文件夹</source>
        <extracomment>Choose the folder to export to</extracomment>
        <translation>Choose the Folder to Export To</translation>
    </message>
    <message>
        <source>正在导出 %1...</source>
        <extracomment>Exporting %1...</extracomment>
        <translation>Exporting %1...</translation>
    </message>
    <message>
        <source>该文件已存在:
%1
替换它吗?</source>
        <extracomment>This file exists already:
%1
Replace it?</extracomment>
        <translation>This file exists already:
%1
Replace it?</translation>
    </message>
    <message>
        <source>替换</source>
        <extracomment>Replace / Replace all / Keep / Keep all / Cancel</extracomment>
        <translation>Replace</translation>
    </message>
    <message>
        <source>全部替换</source>
        <translation>Replace All</translation>
    </message>
    <message>
        <source>保留</source>
        <translation>Keep</translation>
    </message>
    <message>
        <source>全部保留</source>
        <translation>Keep All</translation>
    </message>
    <message>
        <source>代码 &quot;%1/%2&quot; 含有 %3 编码无法表示的字符: %4
以 UTF-8 (带 BOM) 写入吗?</source>
        <extracomment>The code &quot;%1/%2&quot; has characters the encoding %3 cannot hold: %4
Write it as UTF-8 (with a byte-order mark)?</extracomment>
        <translation>The code &quot;%1/%2&quot; has characters the encoding %3 cannot hold: %4
Write it as UTF-8 (with a byte-order mark)?</translation>
    </message>
    <message>
        <source>以 UTF-8 写入</source>
        <extracomment>Write as UTF-8 / All as UTF-8 / Skip / Cancel</extracomment>
        <translation>Write as UTF-8</translation>
    </message>
    <message>
        <source>全部以 UTF-8 写入</source>
        <translation>All as UTF-8</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>无法读取数据库 &quot;%1&quot;: %2</source>
        <extracomment>The store &quot;%1&quot; could not be read: %2</extracomment>
        <translation>Could not read the store &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>已将 %1 个代码 (共 %2 个) 写入 &quot;%3&quot;.</source>
        <extracomment>%1 of %2 codes were written to &quot;%3&quot;.</extracomment>
        <translation>%1 of %2 codes were written to &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>其中 %1 个替换了已有文件.</source>
        <extracomment>%1 of them replaced existing files.</extracomment>
        <translation>%1 of them replaced existing files.</translation>
    </message>
    <message>
        <source>保留了 %1 个已有文件 (相应代码未写入).</source>
        <extracomment>%1 existing files were kept (those codes were not written).</extracomment>
        <translation>%1 existing files were kept (their codes were not written).</translation>
    </message>
    <message>
        <source>%1 个代码以 UTF-8 写入: 其编码无法表示其中的某些字符.</source>
        <extracomment>%1 codes were written as UTF-8: their encoding cannot hold some of their characters.</extracomment>
        <translation>%1 codes were written as UTF-8: their encoding cannot hold some of their characters.</translation>
    </message>
    <message>
        <source>%1 个代码未能写入 (见详细信息).</source>
        <extracomment>%1 codes could not be written (see the details).</extracomment>
        <translation>%1 codes could not be written (see the details).</translation>
    </message>
    <message>
        <source>导出已取消; 已写入的文件都是完整的.</source>
        <extracomment>The export was cancelled; the files written so far are complete.</extracomment>
        <translation>The export was cancelled; the files written so far are complete.</translation>
    </message>
    <message>
        <source>导出已中止: %1</source>
        <extracomment>The export stopped: %1</extracomment>
        <translation>The export stopped: %1</translation>
    </message>
    <message>
        <source>以 UTF-8 写入:</source>
        <extracomment>Written as UTF-8:</extracomment>
        <translation>Written as UTF-8:</translation>
    </message>
    <message>
        <source>组: %1</source>
        <extracomment>Tooltip of a code: its group</extracomment>
        <translation>Group: %1</translation>
    </message>
    <message>
        <source>来源: %1</source>
        <extracomment>Tooltip of a code: the file it was added from</extracomment>
        <translation>Source: %1</translation>
    </message>
    <message>
        <source>来源: 未知</source>
        <translation>Source: unknown</translation>
    </message>
    <message>
        <source>大小: %1 字节</source>
        <extracomment>Tooltip of a code: the size of its text in bytes</extracomment>
        <translation>Size: %1 bytes</translation>
    </message>
    <message>
        <source>全局搜索</source>
        <extracomment>Find in All Codes</extracomment>
        <translation>Find in All Codes</translation>
    </message>
    <message>
        <source>快速打开</source>
        <extracomment>Quick Open</extracomment>
        <translation>Quick Open</translation>
    </message>
    <message>
        <source>下一个结果</source>
        <extracomment>Next Result</extracomment>
        <translation>Next Result</translation>
    </message>
    <message>
        <source>上一个结果</source>
        <extracomment>Previous Result</extracomment>
        <translation>Previous Result</translation>
    </message>
    <message>
        <source>全局搜索.</source>
        <extracomment>Find in all codes. (the toolbar button&apos;s hint, in the style of the other hints)</extracomment>
        <translation>Find in all codes</translation>
    </message>
    <message>
        <source>无法打开数据库 %1:</source>
        <extracomment>Cannot open the store %1:
----------
Cannot open the store %1: / The file does not exist.</extracomment>
        <translation>Could not open the store %1:</translation>
    </message>
    <message>
        <source>该文件不是数据库, 或者是用另一个密钥加密的.</source>
        <extracomment>The file is not a store, or it was made under another key.</extracomment>
        <translation>The file is not a store, or it was encrypted with another key.</translation>
    </message>
    <message>
        <source>该文件不存在.</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>没有打开的数据库. 请用 &quot;文件 &gt; 打开数据库&quot; 打开一个数据库, 或用 &quot;文件 &gt; 新建数据库&quot; 新建一个.</source>
        <extracomment>No store is open. Open one with &quot;File &gt; Open Store&quot;, or make one with &quot;File &gt; New Store&quot;.</extracomment>
        <translation>No store is open. Open one with &quot;File &gt; Open Store&quot;, or create one with &quot;File &gt; New Store&quot;.</translation>
    </message>
    <message>
        <source>无法保存: 数据库 %1 只能读取 (没有写入该文件或其所在文件夹的权限, 或者它在只读的磁盘上).</source>
        <extracomment>Cannot save: the store %1 can only be read (no permission to write the file or its folder, or it is on a read-only disk).</extracomment>
        <translation>Cannot save: the store %1 is read-only (no permission to write the file or its folder, or it is on a read-only disk).</translation>
    </message>
    <message>
        <source>数据库 %1 只能读取: 可以查看其中的代码, 但不能保存修改.</source>
        <extracomment>The store %1 can only be read: its codes can be viewed, but changes cannot be saved.</extracomment>
        <translation>The store %1 is read-only: its codes can be viewed, but changes cannot be saved.</translation>
    </message>
    <message>
        <source>文件 %1 已经是一个数据库: 已将它打开, 其中的代码保持不变.</source>
        <extracomment>The file %1 is a store already: it was opened, and its codes were left as they are.</extracomment>
        <translation>The file %1 is a store already: it was opened, and its codes were left as they are.</translation>
    </message>
    <message>
        <source>输入一个组名称: </source>
        <translation>Enter a group name: </translation>
    </message>
    <message>
        <source>请输入...</source>
        <translation>Enter...</translation>
    </message>
    <message>
        <source>为选中一个代码项目.</source>
        <translation>No code is selected.</translation>
    </message>
    <message>
        <source>是否真的删除该组?</source>
        <translation>Really delete this group?</translation>
    </message>
    <message>
        <source>输入一个新代码名: </source>
        <translation>Enter a new code name: </translation>
    </message>
    <message>
        <source>更改版本失败.</source>
        <translation>The version could not be changed.</translation>
    </message>
    <message>
        <source>保存</source>
        <extracomment>Save / Don&apos;t Save / Cancel</extracomment>
        <translation>Save</translation>
    </message>
    <message>
        <source>不保存</source>
        <translation>Don&apos;t Save</translation>
    </message>
    <message>
        <source>代码 &quot;%1&quot;</source>
        <extracomment>Code &quot;%1&quot; (title of the question)
----------
The code could not be saved to &quot;%1&quot;: %2</extracomment>
        <translation>Code &quot;%1&quot;</translation>
    </message>
    <message>
        <source>保存对代码的修改?</source>
        <extracomment>Save the changes to the code?</extracomment>
        <translation>Save the changes to the code?</translation>
    </message>
    <message>
        <source>代码未能保存到 &quot;%1&quot;: %2</source>
        <translation>The code could not be saved to &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>组</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>代码名</source>
        <translation>Code name</translation>
    </message>
    <message>
        <source>Delphi版本</source>
        <translation>Delphi version</translation>
    </message>
    <message>
        <source>新建代码组.</source>
        <translation>New group</translation>
    </message>
    <message>
        <source>刷新代码组.</source>
        <translation>Reload groups</translation>
    </message>
    <message>
        <source>添加代码.</source>
        <translation>Add code</translation>
    </message>
    <message>
        <source>保存代码.</source>
        <translation>Save code</translation>
    </message>
    <message>
        <source>整理清除数据库.</source>
        <translation>Compact store</translation>
    </message>
    <message>
        <source>查找.</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>替换.</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新建数据库</source>
        <translation>New Store...</translation>
    </message>
    <message>
        <source>打开数据库</source>
        <translation>Open Store...</translation>
    </message>
    <message>
        <source>新建代码组</source>
        <translation>New Group...</translation>
    </message>
    <message>
        <source>添加代码</source>
        <translation>Add Code...</translation>
    </message>
    <message>
        <source>导入文件夹...</source>
        <extracomment>File menu: import every source file of a folder tree</extracomment>
        <translation>Import Folder...</translation>
    </message>
    <message>
        <source>导出全部...</source>
        <extracomment>Export All...</extracomment>
        <translation>Export All...</translation>
    </message>
    <message>
        <source>备份数据库...</source>
        <extracomment>Back Up Store...</extracomment>
        <translation>Back Up Store...</translation>
    </message>
    <message>
        <source>退出</source>
        <extracomment>Quit</extracomment>
        <translation>Quit</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>剪切</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>Find...</translation>
    </message>
    <message>
        <source>选项</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>代码显示样式</source>
        <translation>Code Style...</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About Snippora</translation>
    </message>
    <message>
        <source>删除代码</source>
        <translation>Delete Code</translation>
    </message>
    <message>
        <source>删除组</source>
        <translation>Delete Group</translation>
    </message>
    <message>
        <source>更改代码名</source>
        <translation>Rename Code...</translation>
    </message>
    <message>
        <source>更改代码版本</source>
        <translation>Change Delphi Version</translation>
    </message>
    <message>
        <source>展开组</source>
        <translation>Expand Group</translation>
    </message>
    <message>
        <source>收起组</source>
        <translation>Collapse Group</translation>
    </message>
    <message>
        <source>展开所有组</source>
        <translation>Expand All Groups</translation>
    </message>
    <message>
        <source>收起所有组</source>
        <translation>Collapse All Groups</translation>
    </message>
    <message>
        <source>导出组...</source>
        <extracomment>Export Group...</extracomment>
        <translation>Export Group...</translation>
    </message>
    <message>
        <source>替换</source>
        <comment>menu item</comment>
        <translation>Replace...</translation>
    </message>
    <message>
        <source>放弃修改</source>
        <extracomment>Discard Changes / Cancel</extracomment>
        <translation>Discard Changes</translation>
    </message>
    <message>
        <source>这个代码已不在数据库中 (另一个程序删除了它), 修改无法保存到它. 放弃修改, 或者取消后从编辑器复制文本.</source>
        <extracomment>The code is no longer in the store (another program deleted it); the changes cannot be saved to it. Discard them, or cancel and copy the text from the editor.</extracomment>
        <translation>The code is no longer in the store (another program deleted it), so the changes cannot be saved to it. Discard them, or cancel and copy the text from the editor.</translation>
    </message>
    <message>
        <source>注意: 数据库中有 %1 个代码已损坏 (文本与校验和不符), 备份中也是如此. %2</source>
        <extracomment>Added to the backup&apos;s message: %1 codes are damaged in the store and so in the backup too.</extracomment>
        <translation>Note: %1 codes in the store are damaged (their text does not match its checksum), and so are they in the backup. %2</translation>
    </message>
    <message>
        <source>没有安全副本; 如有自己的备份, 请用 文件 &gt; 打开数据库 打开它.</source>
        <extracomment>Advice when a code or the store is damaged and there is no safety copy</extracomment>
        <translation>There is no safety copy; if you have a backup of your own, open it with File &gt; Open Store.</translation>
    </message>
    <message>
        <source>请用 文件 &gt; 打开数据库 打开最新的备份: &quot;%1&quot;</source>
        <extracomment>Advice when a code or the store is damaged: %1 the newest safety copy</extracomment>
        <translation>Open the newest backup with File &gt; Open Store: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>此代码已损坏: 它的文本与上次保存时的校验和不符, 数据库文件可能已受损. 请不要保存它. %1</source>
        <extracomment>Warning bar above the editor; %1 the advice where to find an intact copy</extracomment>
        <translation>This code is damaged: its text does not match the checksum of its last save, and the store file may be damaged. Do not save it. %1</translation>
    </message>
    <message>
        <source>此代码已损坏: 它的文本与上次保存时的校验和不符.
保存会用编辑器中的文本替换它, 此后它不再被标记为损坏.
%1

仍要保存吗?</source>
        <extracomment>Question before a damaged code is saved</extracomment>
        <translation>This code is damaged: its text does not match the checksum of its last save.
Saving replaces it with the text in the editor, and it is no longer marked as damaged.
%1

Save anyway?</translation>
    </message>
    <message>
        <source>仍然保存</source>
        <extracomment>Save anyway / Cancel</extracomment>
        <translation>Save Anyway</translation>
    </message>
    <message>
        <source>数据库中有 %1 个代码已损坏: 它们的文本与校验和不符.</source>
        <extracomment>%1 codes of the store are damaged: their text no longer matches its checksum.</extracomment>
        <translation>%1 codes in the store are damaged: their text does not match its checksum.</translation>
    </message>
    <message>
        <source>保持原样 (混合)</source>
        <extracomment>Line break choice: keep the file&apos;s mixed line breaks as they are</extracomment>
        <translation>Keep as Is (Mixed)</translation>
    </message>
    <message>
        <source>%1 个代码已损坏 (文本与校验和不符), 已按现在读出的样子写入. %2</source>
        <extracomment>%1 codes are damaged (their text no longer matches its checksum); they were written as they read now.</extracomment>
        <translation>%1 codes are damaged (their text does not match its checksum); they were written as they read now. %2</translation>
    </message>
    <message>
        <source>已损坏:</source>
        <extracomment>Damaged:</extracomment>
        <translation>Damaged:</translation>
    </message>
</context>
<context>
    <name>TMkGroupCommand</name>
    <message>
        <source>名称</source>
        <extracomment>NAME</extracomment>
        <translation>NAME</translation>
    </message>
    <message>
        <source>新建代码组</source>
        <extracomment>Make a new group</extracomment>
        <translation>Create a group</translation>
    </message>
    <message>
        <source>输出新组的 ID. 已有同名的组时不新建.</source>
        <extracomment>Prints the new group&apos;s ID. A name that another group already has is refused.</extracomment>
        <translation>Prints the new group&apos;s ID. No group is created when one with the same name exists.</translation>
    </message>
    <message>
        <source>已经有组 %1</source>
        <extracomment>There is a group %1 already</extracomment>
        <translation>group %1 already exists</translation>
    </message>
    <message>
        <source>%1: 找不到空闲的组 ID</source>
        <extracomment>%1: no free group ID found</extracomment>
        <translation>%1: no free group ID</translation>
    </message>
</context>
<context>
    <name>TQuickOpenPalette</name>
    <message>
        <source>快速打开</source>
        <extracomment>Quick Open (accessible name of the palette)</extracomment>
        <translation>Quick Open</translation>
    </message>
    <message>
        <source>输入代码名的一部分</source>
        <extracomment>Type part of a code&apos;s name (the quick open field)</extracomment>
        <translation>Type part of a code&apos;s name</translation>
    </message>
    <message>
        <source>代码名</source>
        <extracomment>Code name (accessible name of the quick open field)</extracomment>
        <translation>Code name</translation>
    </message>
    <message>
        <source>匹配的代码</source>
        <extracomment>Matching codes (accessible name of the quick open list)</extracomment>
        <translation>Matching codes</translation>
    </message>
</context>
<context>
    <name>TRenameCommand</name>
    <message>
        <source>组 代码名|#ID 新代码名</source>
        <extracomment>GROUP NAME|#ID NEWNAME</extracomment>
        <translation>GROUP NAME|#ID NEWNAME</translation>
    </message>
    <message>
        <source>更改代码名</source>
        <extracomment>Rename a code</extracomment>
        <translation>Rename a code</translation>
    </message>
</context>
<context>
    <name>TRetagCommand</name>
    <message>
        <source>组 代码名|#ID 版本</source>
        <extracomment>GROUP NAME|#ID VERSION</extracomment>
        <translation>GROUP NAME|#ID VERSION</translation>
    </message>
    <message>
        <source>更改代码的 Delphi 版本</source>
        <extracomment>Set a code&apos;s Delphi version</extracomment>
        <translation>Change a code&apos;s Delphi version</translation>
    </message>
    <message>
        <source>版本是 %1 之一 (不分大小写和空格; 也可以写 &quot;7&quot;, &quot;XE2&quot;, &quot;Delphi XE2&quot;).</source>
        <extracomment>VERSION is one of %1 (letter case and spaces do not matter; &quot;7&quot;, &quot;XE2&quot; and &quot;Delphi XE2&quot; work too).</extracomment>
        <translation>VERSION is one of %1 (case and spaces do not matter; &quot;7&quot;, &quot;XE2&quot; and &quot;Delphi XE2&quot; work too).</translation>
    </message>
</context>
<context>
    <name>TRmCommand</name>
    <message>
        <source>组 代码名|#ID</source>
        <extracomment>GROUP NAME|#ID</extracomment>
        <translation>GROUP NAME|#ID</translation>
    </message>
    <message>
        <source>删除代码</source>
        <extracomment>Delete a code</extracomment>
        <translation>Delete a code</translation>
    </message>
</context>
<context>
    <name>TRmGroupCommand</name>
    <message>
        <source>组</source>
        <extracomment>GROUP</extracomment>
        <translation>GROUP</translation>
    </message>
    <message>
        <source>删除代码组和其中所有的代码</source>
        <extracomment>Delete a group and every code in it</extracomment>
        <translation>Delete a group and all its codes</translation>
    </message>
    <message>
        <source>删除前先在数据库旁的 &quot;Backups&quot; 文件夹中写入数据库的安全副本.</source>
        <extracomment>A safety copy of the store is written to the &quot;Backups&quot; folder beside it first.</extracomment>
        <translation>Before the deletion, a safety copy of the store is written to the &quot;Backups&quot; folder next to it.</translation>
    </message>
    <message>
        <source>%1: 无法删除组 %2</source>
        <extracomment>%1: cannot delete the group %2</extracomment>
        <translation>%1: cannot delete group %2</translation>
    </message>
</context>
<context>
    <name>TSearchCommand</name>
    <message>
        <source>[-i] [-w] [-E] 查找内容 [--group 组] [--names-only]</source>
        <extracomment>[-i] [-w] [-E] QUERY [--group GROUP] [--names-only]</extracomment>
        <translation>[-i] [-w] [-E] PATTERN [--group GROUP] [--names-only]</translation>
    </message>
    <message>
        <source>在所有代码的文本中查找; 结果按 组/代码名:行号:文本 输出, 同 grep -n</source>
        <extracomment>Search the text of every code; hits as GROUP/NAME:LINE:TEXT, like grep -n</extracomment>
        <translation>Search the text of all codes; prints GROUP/NAME:LINE:TEXT, like grep -n</translation>
    </message>
    <message>
        <source>每个含有查找内容的行输出一行 (一行中有多处也只输出一次). 行号同 grep 和编辑器一样从 1 开始 (窗口程序的行号栏从 0 开始). 不给 -i 时区分大小写. 单词由字母, 数字和下划线组成.
用 --json 时输出数组, 每项为 {group, groupId, id, name, line, text, hits: [{column, length}]} (列号从 1 开始, 按 UTF-16 单元计). 没有找到时退出状态为 1.</source>
        <extracomment>One line per line that holds the query (a line with several hits is printed once). Lines are counted from 1 as grep and editors count them (the window&apos;s gutter counts from 0). Letter case matters unless -i is given. A word is letters, digits and the underscore. With --json: an array of {group, groupId, id, name, line, text, hits: [{column, length}]} (columns from 1, in UTF-16 units). Exit status 1 when nothing is found.</extracomment>
        <translation>Prints one line for each line that contains the pattern (once, however many matches it has). Lines are numbered from 1, as in grep and editors (the window&apos;s line numbers start at 0). The search is case-sensitive unless -i is given. A word consists of letters, digits and underscores.
With --json: an array of {group, groupId, id, name, line, text, hits: [{column, length}]} (columns from 1, in UTF-16 units). Exit status 1 when nothing is found.</translation>
    </message>
    <message>
        <source>不区分大小写</source>
        <translation>ignore case</translation>
    </message>
    <message>
        <source>只匹配整个单词</source>
        <translation>match whole words only</translation>
    </message>
    <message>
        <source>查找内容是正则表达式 (Perl 语法)</source>
        <translation>PATTERN is a regular expression (Perl syntax)</translation>
    </message>
    <message>
        <source>只查找这个组的代码</source>
        <extracomment>Only the codes of this group</extracomment>
        <translation>search only the codes of this group</translation>
    </message>
    <message>
        <source>组</source>
        <translation>GROUP</translation>
    </message>
    <message>
        <source>查找代码名而不是文本; 输出 组/代码名</source>
        <extracomment>Match the code names instead of their text; prints GROUP/NAME</extracomment>
        <translation>search the code names instead of the text; prints GROUP/NAME</translation>
    </message>
    <message>
        <source>查找内容是空的</source>
        <extracomment>The query is empty</extracomment>
        <translation>empty pattern</translation>
    </message>
    <message>
        <source>无效的正则表达式 %1: %2</source>
        <extracomment>Not a valid regular expression %1: %2</extracomment>
        <translation>invalid regular expression %1: %2</translation>
    </message>
</context>
<context>
    <name>TSearchPanel</name>
    <message>
        <source>全局搜索</source>
        <extracomment>Find in All Codes (the search panel&apos;s title)</extracomment>
        <translation>Find in All Codes</translation>
    </message>
    <message>
        <source>搜索所有代码</source>
        <extracomment>Text to find (the search panel&apos;s query field)</extracomment>
        <translation>Search all codes</translation>
    </message>
    <message>
        <source>搜索内容</source>
        <extracomment>Search text (accessible name of the query field)</extracomment>
        <translation>Search text</translation>
    </message>
    <message>
        <source>区分大小写</source>
        <extracomment>Match case</extracomment>
        <translation>Match case</translation>
    </message>
    <message>
        <source>全字匹配</source>
        <extracomment>Whole words</extracomment>
        <translation>Whole words</translation>
    </message>
    <message>
        <source>正则表达式</source>
        <extracomment>Regular expression</extracomment>
        <translation>Regular expression</translation>
    </message>
    <message>
        <source>搜索范围</source>
        <extracomment>Groups searched (accessible name of the group filter)</extracomment>
        <translation>Groups searched</translation>
    </message>
    <message>
        <source>搜索结果</source>
        <extracomment>Search results (accessible name of the result list)</extracomment>
        <translation>Search results</translation>
    </message>
    <message>
        <source>正在索引 %1 / %2 个代码</source>
        <extracomment>Indexing 1,234 of 4,000 codes</extracomment>
        <translation>Indexing %1 of %2 codes</translation>
    </message>
    <message>
        <source>正则表达式有误: %1</source>
        <extracomment>Regular expression error: &lt;the engine&apos;s message&gt;</extracomment>
        <translation>Regular expression error: %1</translation>
    </message>
    <message>
        <source>正在搜索...</source>
        <extracomment>Searching...</extracomment>
        <translation>Searching...</translation>
    </message>
    <message>
        <source>%1 处匹配, %2 个代码</source>
        <extracomment>12 hits in 3 codes</extracomment>
        <translation>%1 hits in %2 codes</translation>
    </message>
    <message>
        <source> (显示前 %1 处)</source>
        <extracomment>(the first 1,000,000 hits shown)</extracomment>
        <translation> (the first %1 shown)</translation>
    </message>
    <message>
        <source>全部组</source>
        <extracomment>All groups (the group filter&apos;s first item)</extracomment>
        <translation>All groups</translation>
    </message>
</context>
<context>
    <name>TShowCommand</name>
    <message>
        <source>组 代码名|#ID</source>
        <extracomment>GROUP NAME|#ID</extracomment>
        <translation>GROUP NAME|#ID</translation>
    </message>
    <message>
        <source>把代码的文本写到标准输出</source>
        <extracomment>Print a code&apos;s text to standard output</extracomment>
        <translation>Print a code&apos;s text to standard output</translation>
    </message>
    <message>
        <source>文本按存储的样子输出 (UTF-8, 换行不变). 用 --json 时输出代码的各项和 &quot;text&quot;.</source>
        <extracomment>The text as stored, in UTF-8, with its own line breaks. With --json: the code&apos;s fields and &quot;text&quot;.</extracomment>
        <translation>The text is printed as stored (UTF-8, line breaks unchanged). With --json: the fields of the code and its &quot;text&quot;.</translation>
    </message>
    <message>
        <source>输出导出时写入的字节 (来源文件的编码, BOM 和换行符); 用 --json 时输出 &quot;format&quot; 和 &quot;bytes&quot; (Base64)</source>
        <extracomment>The bytes export writes for the code (its source file&apos;s encoding, mark and line breaks); with --json: &quot;format&quot; and &quot;bytes&quot; (Base64)</extracomment>
        <translation>print the bytes export writes (the source file&apos;s encoding, BOM and line breaks); with --json: &quot;format&quot; and &quot;bytes&quot; (Base64)</translation>
    </message>
</context>
<context>
    <name>TSnipporaApplication</name>
    <message>
        <source>数据库出错:</source>
        <extracomment>The store reported an error:</extracomment>
        <translation>The store reported an error:</translation>
    </message>
    <message>
        <source>数据库 %1 出错:</source>
        <extracomment>The store %1 reported an error:</extracomment>
        <translation>The store %1 reported an error:</translation>
    </message>
</context>
<context>
    <name>TStoreSession</name>
    <message>
        <source>%1: 无法读取设置文件 (%2)</source>
        <extracomment>%1: cannot read the settings file (%2)</extracomment>
        <translation>%1: cannot read the settings file (%2)</translation>
    </message>
    <message>
        <source>%1: 数据库文件不存在</source>
        <extracomment>%1: no such store file</extracomment>
        <translation>%1: no such store file</translation>
    </message>
    <message>
        <source>%1: 是一个文件夹, 不是数据库文件</source>
        <extracomment>%1: is a folder, not a store file</extracomment>
        <translation>%1: is a folder, not a store file</translation>
    </message>
    <message>
        <source>%1: 不是普通文件</source>
        <extracomment>%1: not a regular file</extracomment>
        <translation>%1: not a regular file</translation>
    </message>
    <message>
        <source>%1: 不是 Snippora 数据库 (没有 TABNames 表)</source>
        <extracomment>%1: not a Snippora store (it has no TABNames table)</extracomment>
        <translation>%1: not a Snippora store (no TABNames table)</translation>
    </message>
    <message>
        <source>无法读取: 密钥不对, 文件已损坏, 或者不是数据库文件</source>
        <extracomment>cannot be read: wrong key, damaged, or not a store (an encrypted file cannot tell these apart)</extracomment>
        <translation>cannot be read: wrong key, damaged file, or not a store file</translation>
    </message>
    <message>
        <source>数据库已损坏</source>
        <extracomment>the store is damaged</extracomment>
        <translation>the store is damaged</translation>
    </message>
    <message>
        <source>数据库被其他程序锁定 (等待超时)</source>
        <extracomment>the store is locked by another program (waited in vain)</extracomment>
        <translation>the store is locked by another program (timed out waiting)</translation>
    </message>
    <message>
        <source>数据库不能写入 (只读)</source>
        <extracomment>the store cannot be written (read-only)</extracomment>
        <translation>the store cannot be written (read-only)</translation>
    </message>
    <message>
        <source>无法打开文件</source>
        <extracomment>cannot open the file</extracomment>
        <translation>cannot open the file</translation>
    </message>
    <message>
        <source>磁盘已满</source>
        <extracomment>the disk is full</extracomment>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>读写出错</source>
        <extracomment>read or write error</extracomment>
        <translation>read or write error</translation>
    </message>
    <message>
        <source>数据库出错</source>
        <extracomment>store error</extracomment>
        <translation>store error</translation>
    </message>
    <message>
        <source>代码 %1 已经不在了</source>
        <extracomment>The code %1 is gone (deleted meanwhile)</extracomment>
        <translation>code %1 no longer exists</translation>
    </message>
    <message>
        <source>没有组 %1</source>
        <extracomment>no group %1</extracomment>
        <translation>no group %1</translation>
    </message>
    <message>
        <source>%1 是多个组的名字: %2; 请用 #ID 指定一个</source>
        <extracomment>%1 names several groups: %2; name one by its #ID</extracomment>
        <translation>%1 names several groups: %2; use #ID to choose one</translation>
    </message>
    <message>
        <source>组 %2 里没有代码 %1</source>
        <extracomment>no code %1 in group %2</extracomment>
        <translation>no code %1 in group %2</translation>
    </message>
    <message>
        <source>%1 是组 %2 里多个代码的名字: %3; 请用 #ID 指定一个</source>
        <extracomment>%1 names several codes of group %2: %3; name one by its #ID</extracomment>
        <translation>%1 names several codes in group %2: %3; use #ID to choose one</translation>
    </message>
    <message>
        <source>%1: 未能写入安全副本, 操作未执行: %2</source>
        <extracomment>%1: no safety copy could be made, so nothing was changed: %2</extracomment>
        <translation>%1: could not write a safety copy, nothing was changed: %2</translation>
    </message>
</context>
<context>
    <name>TStyleOptionsForm</name>
    <message>
        <source>代码字体设置</source>
        <translation>Code Style</translation>
    </message>
    <message>
        <source>更改: </source>
        <translation>Style: </translation>
    </message>
    <message>
        <source>更改</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>调整</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>字体色: </source>
        <translation>Text: </translation>
    </message>
    <message>
        <source>字体色</source>
        <translation>Text colour</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>选择字体色</source>
        <translation>Choose text colour</translation>
    </message>
    <message>
        <source>背景色: </source>
        <translation>Back: </translation>
    </message>
    <message>
        <source>背景色</source>
        <translation>Background colour</translation>
    </message>
    <message>
        <source>选择背景色</source>
        <translation>Choose background colour</translation>
    </message>
    <message>
        <source>粗体</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>下划线</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>加删除线 </source>
        <translation>Strikeout </translation>
    </message>
    <message>
        <source>加删除线</source>
        <translation>Strikeout</translation>
    </message>
</context>
<context>
    <name>TWorkProgress</name>
    <message>
        <source>取消</source>
        <extracomment>Cancel (the button of a progress dialog)</extracomment>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TqvAboutDialog</name>
    <message>
        <source>关于.</source>
        <translation>About Snippora</translation>
    </message>
    <message>
        <source>软件: </source>
        <translation>Software: </translation>
    </message>
    <message>
        <source>版本: </source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>作者: </source>
        <translation>Author: </translation>
    </message>
    <message>
        <source>制作: </source>
        <translation>Made by: </translation>
    </message>
    <message>
        <source>即时通讯: </source>
        <translation>Chat: </translation>
    </message>
    <message>
        <source>邮箱: </source>
        <translation>E-mail: </translation>
    </message>
    <message>
        <source>网站: </source>
        <translation>Website: </translation>
    </message>
    <message>
        <source>访问主页</source>
        <translation>Visit the website</translation>
    </message>
    <message>
        <source>软件: Snippora - Delphi 代码笔记本</source>
        <translation>Software: Snippora - Delphi code notebook</translation>
    </message>
    <message>
        <source>作者: Snippora 的开发者们</source>
        <translation>Authors: the Snippora developers</translation>
    </message>
    <message>
        <source>制作: Snippora 开源项目</source>
        <translation>Made by: the Snippora open-source project</translation>
    </message>
    <message>
        <source>许可证: GPL-3.0-or-later</source>
        <extracomment>The program&apos;s licence, in the line that otherwise gives an instant-messaging contact.</extracomment>
        <translation>Licence: GPL-3.0-or-later</translation>
    </message>
    <message>
        <source>邮箱: 请经项目主页联系</source>
        <translation>E-mail: please write through the website</translation>
    </message>
    <message>
        <source>项目主页</source>
        <translation>Project website</translation>
    </message>
</context>
<context>
    <name>TqvLabBtnEdit</name>
    <message>
        <source>打开文件</source>
        <translation>Open file</translation>
    </message>
</context>
</TS>
