<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>LoginWindows</name>
    <message>
        <source>Administrator</source>
        <translation>管理员</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Please enter password</source>
        <translation>请输入管理密码</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>登陆</translation>
    </message>
    <message>
        <source>logout</source>
        <translation>注销</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The password is wrong, please confirm and re-enter!</source>
        <translation>密码错误，请确认并重新输入！</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The user database cannot be opened!</source>
        <translation>无法打开用户数据库！</translation>
    </message>
    <message>
        <source>%1 No accounts have been created: mend the file and start the console again.</source>
        <translation>%1 未创建任何账户：请修正该文件后重新启动控制台。</translation>
    </message>
    <message>
        <source>The accounts already exist: the passwords in %1 were not used.</source>
        <translation>账户已存在：%1 中的密码未被使用。</translation>
    </message>
    <message>
        <source>The accounts already exist: the passwords in %1 were not used, and the file has been deleted.</source>
        <translation>账户已存在：%1 中的密码未被使用，该文件已删除。</translation>
    </message>
    <message>
        <source>%1 could not be deleted: it holds passwords in the clear. Delete it yourself!</source>
        <translation>无法删除 %1：其中含有明文密码。请自行删除！</translation>
    </message>
    <message>
        <source>%1 is no plain file, so the console neither read it nor deleted it. Remove it yourself if it leads to passwords!</source>
        <translation>%1 不是普通文件，因此控制台既未读取也未删除它。如果它指向含有密码的文件，请自行删除！</translation>
    </message>
    <message>
        <source>%1 has another name as well (a hard link), so the console neither used it nor deleted it: its passwords are in the clear under both names. Delete both yourself!</source>
        <translation>%1 还有另一个名称（硬链接），因此控制台既未使用也未删除它：其密码以明文形式存在于两个名称下。请自行删除这两个文件！</translation>
    </message>
    <message>
        <source>%1 cannot be read, so the console neither used it nor deleted it: it may hold passwords in the clear. Delete it yourself!</source>
        <translation>无法读取 %1，因此控制台既未使用也未删除它：其中可能含有明文密码。请自行删除！</translation>
    </message>
    <message>
        <source>%1 cannot be created, so no account can log in.</source>
        <translation>无法创建 %1，因此任何账户都无法登录。</translation>
    </message>
    <message>
        <source>Make sure its folder can be written.</source>
        <translation>请确保其所在文件夹可写。</translation>
    </message>
    <message>
        <source>%1 cannot be used, so no account can log in.</source>
        <translation>无法使用 %1，因此任何账户都无法登录。</translation>
    </message>
    <message>
        <source>The disk is full: free some room on it.</source>
        <translation>磁盘已满：请释放一些空间。</translation>
    </message>
    <message>
        <source>The system failed to write, sync or lock it.</source>
        <translation>系统写入、同步或锁定该文件失败。</translation>
    </message>
    <message>
        <source>The system failed to write, sync or lock it: %1.</source>
        <translation>系统写入、同步或锁定该文件失败：%1。</translation>
    </message>
    <message>
        <source>It is no plain file (a directory or a named pipe, say), and the console opens only a plain file.</source>
        <translation>它不是普通文件（例如目录或命名管道），而控制台只打开普通文件。</translation>
    </message>
    <message>
        <source>It is no SQLite database, or it is damaged.</source>
        <translation>它不是 SQLite 数据库，或已损坏。</translation>
    </message>
    <message>
        <source>In it, %1 is a view, which the console neither reads nor writes: make it a table.</source>
        <translation>其中的 %1 是视图，控制台既不读取也不写入它：请将其改为普通表。</translation>
    </message>
    <message>
        <source>In it, %1 is a virtual table (a full-text table, say), which the console neither reads nor writes: make it a table.</source>
        <translation>其中的 %1 是虚拟表（例如全文检索表），控制台既不读取也不写入它：请将其改为普通表。</translation>
    </message>
    <message>
        <source>The console tries again at the next login.</source>
        <translation>控制台将在下次登录时重试。</translation>
    </message>
    <message>
        <source>Make sure the file and its folder can be written and the disk has room.</source>
        <translation>请确保该文件及其所在文件夹可写，且磁盘有剩余空间。</translation>
    </message>
    <message>
        <source>%1 holds more than %2 accounts, more than the console takes, so no account can log in.</source>
        <translation>%1 中的账户超过 %2 个，多于控制台可用的数量，因此任何账户都无法登录。</translation>
    </message>
    <message>
        <source>Another program has locked the file.</source>
        <translation>另一个程序锁定了该文件。</translation>
    </message>
    <message>
        <source>It is no longer there: put it back, or start the console again to create a new one.</source>
        <translation>它已不存在：请将其放回，或重新启动控制台以创建一个新的。</translation>
    </message>
    <message>
        <source>The passwords it kept in the clear have been removed.</source>
        <translation>其中的明文密码已被删除。</translation>
    </message>
    <message>
        <source>%1 is locked by another program, so no account can log in for now.</source>
        <translation>%1 已被另一个程序锁定，因此暂时任何账户都无法登录。</translation>
    </message>
    <message>
        <source>The stored passwords in %1 could not be converted to hashes, so no account can log in.</source>
        <translation>%1 中存储的密码无法转换为哈希，因此任何账户都无法登录。</translation>
    </message>
    <message>
        <source>Some accounts of %1 could not keep their stored password and can no longer log in. %2</source>
        <translation>%1 中有些账户无法保留其存储的密码，已不能再登录。%2</translation>
    </message>
    <message>
        <source>Accounts without a password now, the stored one being empty, broken or no text: %1.</source>
        <translation>现已无密码的账户（存储的密码为空、已损坏或不是文本）：%1。</translation>
    </message>
    <message>
        <source>Accounts without a password now, the stored one being too long to be a password: %1.</source>
        <translation>现已无密码的账户（存储的密码过长，不可能是密码）：%1。</translation>
    </message>
    <message>
        <source>Accounts without a password now, the stored one being an earlier account&apos;s: %1.</source>
        <translation>现已无密码的账户（存储的密码与之前某账户的相同）：%1。</translation>
    </message>
    <message>
        <source>Accounts removed, a text in their row being over the 1 MiB the console reads (the row could not be written again): %1.</source>
        <translation>已删除的账户（其行中有超过控制台读取上限 1 MiB 的文本，该行无法重写）：%1。</translation>
    </message>
    <message>
        <source>%1 was replaced while the console read it, so the file there now was neither used nor deleted: delete it yourself if it holds passwords!</source>
        <translation>%1 在控制台读取时被替换，因此现在的该文件既未被使用也未被删除：如其中含有密码，请自行删除！</translation>
    </message>
</context>
<context>
    <name>FirstRunFile</name>
    <message>
        <source>%1 cannot be read!</source>
        <translation>无法读取 %1！</translation>
    </message>
    <message>
        <source>%1 is a symbolic link, which the console refuses: put the file itself in its place!</source>
        <translation>%1 是符号链接，控制台拒绝使用：请在该处放入文件本身！</translation>
    </message>
    <message>
        <source>%1 has another name as well (a hard link), where its passwords would stay in the clear: the console does not use it!</source>
        <translation>%1 还有另一个名称（硬链接），其密码会以明文形式留在那里：控制台不使用该文件！</translation>
    </message>
    <message>
        <source>%1 is larger than %2 KiB!</source>
        <translation>%1 超过 %2 KiB！</translation>
    </message>
    <message>
        <source>%1 ends its lines in CR alone: end them in LF or CRLF!</source>
        <translation>%1 的行仅以 CR 结尾：请改用 LF 或 CRLF 换行！</translation>
    </message>
    <message>
        <source>the line holds bytes that are not UTF-8!</source>
        <translation>该行含有不是 UTF-8 的字节！</translation>
    </message>
    <message>
        <source>the line has no &apos;=&apos;!</source>
        <translation>该行缺少“=”！</translation>
    </message>
    <message>
        <source>the key is not Mode0Password, Mode1Password or Mode2Password, written in this case!</source>
        <translation>键不是 Mode0Password、Mode1Password 或 Mode2Password（须按此大小写书写）！</translation>
    </message>
    <message>
        <source>the key is given a second time!</source>
        <translation>该键重复出现！</translation>
    </message>
    <message>
        <source>the password is empty!</source>
        <translation>密码为空！</translation>
    </message>
    <message>
        <source>the password starts or ends with white space!</source>
        <translation>密码以空白字符开头或结尾！</translation>
    </message>
    <message>
        <source>the password holds a control character!</source>
        <translation>密码含有控制字符！</translation>
    </message>
    <message>
        <source>the password holds a character the password field does not take (a format character, a line or paragraph separator, a non-character or an unassigned code point)!</source>
        <translation>密码含有密码框不接受的字符（格式字符、行或段落分隔符、非字符或未分配的码位）！</translation>
    </message>
    <message>
        <source>the password is longer than %1 characters!</source>
        <translation>密码超过 %1 个字符！</translation>
    </message>
    <message>
        <source>the password is also another role&apos;s (a role left out keeps its default): the three passwords must differ!</source>
        <translation>该密码也是另一角色的密码（未写出的角色保留默认密码）：三个密码必须互不相同！</translation>
    </message>
    <message>
        <source>%1, line %2: %3</source>
        <translation>%1 第 %2 行：%3</translation>
    </message>
</context>
<context>
    <name>ModifyPwdWindows</name>
    <message>
        <source>Modify password</source>
        <translation>修改密码</translation>
    </message>
    <message>
        <source>Original password</source>
        <translation>原密码</translation>
    </message>
    <message>
        <source>Enter the original password</source>
        <translation>填写原密码</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>新密码</translation>
    </message>
    <message>
        <source>Enter a new password</source>
        <translation>填写新密码</translation>
    </message>
    <message>
        <source>Confirm the new password</source>
        <translation>确认密码</translation>
    </message>
    <message>
        <source>Enter the new password again</source>
        <translation>再次填写新密码</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Please confirm that the original password is entered correctly!</source>
        <translation>请确认原密码是否输入正确！</translation>
    </message>
    <message>
        <source>Please confirm that the new password is not empty!</source>
        <translation>请确认新密码不为空！</translation>
    </message>
    <message>
        <source>The new password is incomplete!</source>
        <translation>新密码填写不一致！</translation>
    </message>
    <message>
        <source>The password is already used by another account!</source>
        <translation>该密码已被其他账户使用！</translation>
    </message>
    <message>
        <source>Successfully modified!</source>
        <translation>修改成功！</translation>
    </message>
    <message>
        <source>The password was not changed in %1.</source>
        <translation>未能修改 %1 中的密码。</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The user database cannot be opened!</source>
        <translation>无法打开用户数据库！</translation>
    </message>
</context>
</TS>
