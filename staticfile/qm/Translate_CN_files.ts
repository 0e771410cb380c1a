<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>SettingsFile</name>
    <message>
        <source>%1 could not be read (%2), so the console does not write it: the settings were not saved, and the file is as it was. Make it a readable file and start the console again.</source>
        <translation>无法读取 %1（%2），因此控制台不写入该文件：设置未保存，文件保持原样。请使其成为可读取的文件，然后重新启动控制台。</translation>
    </message>
    <message>
        <source>%1 could not be read (%2), so the console writes it no more. Make it a readable file and start the console again.</source>
        <translation>无法读取 %1（%2），因此控制台不再写入该文件。请使其成为可读取的文件，然后重新启动控制台。</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1: %2.</source>
        <translation>设置无法保存到 %1：%2。</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1: %2. The file is as it was.</source>
        <translation>设置无法保存到 %1：%2。文件保持原样。</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>磁盘已满</translation>
    </message>
    <message>
        <source>the file is larger than the console&apos;s file-size limit (ulimit -f)</source>
        <translation>该文件大于控制台的文件大小限制（ulimit -f）</translation>
    </message>
    <message>
        <source>%1 could not be read (%2), so the windows show their defaults, and the console does not write the file in this run: nothing set now will be saved. Make it a readable file and start the console again.</source>
        <translation>无法读取 %1（%2），因此各窗口显示默认值，本次运行中控制台不写入该文件：现在所做的设置都不会保存。请使其成为可读取的文件，然后重新启动控制台。</translation>
    </message>
    <message>
        <source>%1 was not read: %2 failed (%3). That is no fault of the file, but the windows show their defaults, and the console does not write the file in this run: nothing set now will be saved.</source>
        <translation>未能读取 %1：%2失败（%3）。这不是该文件的问题，但各窗口显示默认值，本次运行中控制台不写入该文件：现在所做的设置都不会保存。</translation>
    </message>
    <message>
        <source>an I/O error</source>
        <translation>输入/输出错误</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>权限不足</translation>
    </message>
    <message>
        <source>the filesystem is read-only</source>
        <translation>文件系统为只读</translation>
    </message>
    <message>
        <source>it is no plain file</source>
        <translation>它不是普通文件</translation>
    </message>
    <message>
        <source>it is larger than 64 MiB</source>
        <translation>它大于 64 MiB</translation>
    </message>
    <message>
        <source>what was written did not read back whole</source>
        <translation>写入的内容读回时不完整</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <translation>该文件为只读</translation>
    </message>
    <message>
        <source>the file is another user&apos;s, and this user may not write it</source>
        <translation>该文件属于另一个用户，当前用户无权写入</translation>
    </message>
    <message>
        <source>error %1: %2</source>
        <translation>错误 %1：%2</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1: its lock file %2 is held by another program, or was copied from another computer. If no other console runs, delete %2, and the console saves its settings again.</source>
        <translation>设置无法保存到 %1：其锁文件 %2 被另一个程序占用，或是从另一台计算机复制而来。如果没有其他控制台在运行，请删除 %2，控制台即可再次保存设置。</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1: its lock file %2 is empty. Another program may be writing it, or a program that stopped while it took the lock left it empty. If no other console runs, delete %2, and the console saves its settings again.</source>
        <translation>设置无法保存到 %1：其锁文件 %2 是空的，可能是另一个程序正在写入它，也可能是某个程序在获取该锁时停止而留下了它。如果没有其他控制台在运行，请删除 %2，控制台即可再次保存设置。</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1: %2 stands where its new file is written, and the console cannot delete it (%3). Delete it, and the console saves its settings again.</source>
        <translation>设置无法保存到 %1：%2 占用了其新文件的位置，控制台无法删除它（%3）。请删除它，控制台即可再次保存设置。</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1: the directory %2 stands where its new file is written. Delete it, and the console saves its settings again.</source>
        <translation>设置无法保存到 %1：目录 %2 占用了其新文件的位置。请删除该目录，控制台即可再次保存设置。</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1: %2 is no lock file. If no other console runs, delete %2, and the console saves its settings again.</source>
        <translation>设置无法保存到 %1：%2 不是锁文件。如果没有其他控制台在运行，请删除 %2，控制台即可再次保存设置。</translation>
    </message>
    <message>
        <source>%1 failed (%2)</source>
        <translation>%1失败（%2）</translation>
    </message>
    <message>
        <source>%1 was not read: %2 failed (%3). That is no fault of the file, but the console does not write it in this run: the settings were not saved, and the file is as it was.</source>
        <translation>未能读取 %1：%2失败（%3）。这不是该文件的问题，但本次运行中控制台不写入该文件：设置未保存，文件保持原样。</translation>
    </message>
    <message>
        <source>%1 was not read: %2 failed (%3). That is no fault of the file, but the console writes it no more in this run.</source>
        <translation>未能读取 %1：%2失败（%3）。这不是该文件的问题，但本次运行中控制台不再写入该文件。</translation>
    </message>
    <message>
        <source>opening it</source>
        <translation>打开该文件</translation>
    </message>
    <message>
        <source>making its copy in memory (memfd_create)</source>
        <translation>在内存中创建其副本（memfd_create）</translation>
    </message>
    <message>
        <source>copying it into memory, past the process&apos;s file-size limit,</source>
        <translation>超出本进程的文件大小限制将其复制到内存</translation>
    </message>
    <message>
        <source>copying it into memory</source>
        <translation>将其复制到内存</translation>
    </message>
    <message>
        <source>opening its copy in memory through /proc/self/fd</source>
        <translation>通过 /proc/self/fd 打开其内存副本</translation>
    </message>
    <message>
        <source>QSettings&apos; reading of its copy in memory</source>
        <translation>QSettings 读取其内存副本</translation>
    </message>
</context>
</TS>
