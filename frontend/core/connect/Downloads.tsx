import { DOWNLOAD_SERVER, IOS_BETA_PAGE } from "../config";

interface Platform {
  id: string;
  name: string;
  detail: string;
  file?: string;
}

const PLATFORMS: readonly Platform[] = [
  { id: "windows", name: "Windows", detail: "x64 · EXE", file: "tervala-windows-x64.exe" },
  { id: "macos", name: "macOS", detail: "通用版 · DMG", file: "tervala-macos-universal.dmg" },
  { id: "android", name: "Android", detail: "安卓 · APK", file: "tervala-android.apk" },
  { id: "ios", name: "iOS", detail: "TestFlight" },
];

/** The clients of every platform, from the download server (iOS through its beta page). */
export function Downloads() {
  return (
    <section className="downloads" aria-labelledby="downloads-heading">
      <h2 id="downloads-heading" className="intro-heading">
        下载客户端
      </h2>
      <ul className="download-list">
        {PLATFORMS.map((p) => (
          <li key={p.id}>
            <a
              className="download"
              href={p.file ? `${DOWNLOAD_SERVER}/clients/${p.file}` : IOS_BETA_PAGE}
              {...(p.file ? { download: p.file } : { target: "_blank", rel: "noopener noreferrer" })}
            >
              <svg className="download-icon" width="22" height="22" aria-hidden>
                <use href={`/platforms.svg#${p.id}`} />
              </svg>
              <span className="download-text">
                <span className="download-name">{p.name}</span>
                <span className="download-detail">{p.detail}</span>
              </span>
            </a>
          </li>
        ))}
      </ul>
    </section>
  );
}
