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
        <source>The first-run passwords in config.ini must be three different passwords!</source>
        <translation>config.ini 中的首次运行密码必须是三个不同的密码！</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1!</source>
        <translation>设置无法保存到 %1！</translation>
    </message>
    <message>
        <source>The accounts already exist: the first-run passwords in config.ini were not used and have been removed.</source>
        <translation>账户已存在：config.ini 中的首次运行密码未被使用，已删除。</translation>
    </message>
    <message>
        <source>The accounts already exist: the first-run passwords in config.ini were not used.</source>
        <translation>账户已存在：config.ini 中的首次运行密码未被使用。</translation>
    </message>
    <message>
        <source>The group %1 in config.ini must be written FirstRun!</source>
        <translation>config.ini 中的组 %1 必须写作 FirstRun！</translation>
    </message>
    <message>
        <source>The first-run key %1 in config.ini is not known!</source>
        <translation>config.ini 中的首次运行项 %1 无法识别！</translation>
    </message>
    <message>
        <source>A line in the FirstRun group of config.ini has no &apos;=&apos;!</source>
        <translation>config.ini 中 FirstRun 组的一行缺少“=”！</translation>
    </message>
    <message>
        <source>The first-run password %1 in config.ini is not a single value: write it in double quotes!</source>
        <translation>config.ini 中的首次运行密码 %1 不是单个值：请用双引号括起来！</translation>
    </message>
    <message>
        <source>The first-run password %1 in config.ini is cut at an unquoted &apos;;&apos;: write it in double quotes!</source>
        <translation>config.ini 中的首次运行密码 %1 在未加引号的“;”处被截断：请用双引号括起来！</translation>
    </message>
    <message>
        <source>The first-run password %1 in config.ini has a \ or &quot; that would be lost: write \\ or \&quot; instead!</source>
        <translation>config.ini 中的首次运行密码 %1 含有会丢失的 \ 或 &quot;：请改写为 \\ 或 \&quot;！</translation>
    </message>
    <message>
        <source>The first-run password %1 in config.ini is longer than 32767 characters!</source>
        <translation>config.ini 中的首次运行密码 %1 超过 32767 个字符！</translation>
    </message>
    <message>
        <source>The first-run password %1 in config.ini holds a control character!</source>
        <translation>config.ini 中的首次运行密码 %1 含有控制字符！</translation>
    </message>
    <message>
        <source>The first-run passwords in config.ini cannot be read!</source>
        <translation>无法读取 config.ini 中的首次运行密码！</translation>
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
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The user database cannot be opened!</source>
        <translation>无法打开用户数据库！</translation>
    </message>
</context>
</TS>
