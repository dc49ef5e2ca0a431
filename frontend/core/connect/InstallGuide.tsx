import { Copy } from "lucide-react";
import { INSTALL_COMMAND } from "../config";
import { toast } from "../toast/notify";

async function copyCommand() {
  try {
    if (!navigator.clipboard?.writeText) throw new Error("no clipboard");
    await navigator.clipboard.writeText(INSTALL_COMMAND);
    toast("已复制命令");
  } catch {
    toast("无法访问剪贴板，请长按命令复制", "error");
  }
}

/** How to install a server on Linux, with the one command to copy. */
export function InstallGuide() {
  return (
    <section className="install" aria-labelledby="install-heading">
      <h2 id="install-heading" className="intro-heading">
        在 Linux 服务器安装
      </h2>
      <div className="install-command">
        <code>{INSTALL_COMMAND}</code>
        <button type="button" className="icon-button" aria-label="复制命令" title="复制命令" onClick={() => void copyCommand()}>
          <Copy size={15} aria-hidden />
        </button>
      </div>
      <p className="install-text">
        放行所选端口，点击安装完成后的一次性链接即可进入看板。运行 <code>tervala info</code> 可生成新链接或查看连接码。
      </p>
      <details className="install-more">
        <summary>随机端口与 HTTPS</summary>
        <p>
          默认使用 6000–7999 内的可用端口。HTTP 不加密。公网建议配置反向代理或用 --tls-cert 和 --tls-key 指定证书。使用 --sslip 或 --domain 自动签发证书需开放
          80 和 443。
        </p>
      </details>
    </section>
  );
}
