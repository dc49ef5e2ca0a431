import { PRODUCT_NAME } from "../config";

const SPOKES = Array.from({ length: 8 }, (_, i) => {
  const a = (i * Math.PI) / 4;
  const at = (r: number) => [24 + r * Math.cos(a), 24 + r * Math.sin(a)].map((v) => Math.round(v * 1000) / 1000);
  const [x1, y1] = at(8);
  const [x2, y2] = at(15);
  return { x1, y1, x2, y2 };
});

/** The product mark: a ring with eight spokes and a warm centre on an accent tile. */
export function Logo({ size = 40, className }: { size?: number; className?: string }) {
  return (
    <svg className={className} width={size} height={size} viewBox="0 0 48 48" role="img" aria-label={PRODUCT_NAME} focusable="false">
      <rect width="48" height="48" rx="13" fill="var(--accent)" />
      <g stroke="var(--accent-ink)" strokeWidth="2.1" strokeLinecap="round" fill="none">
        <circle cx="24" cy="24" r="10.5" />
        {SPOKES.map((s, i) => (
          <line key={i} {...s} />
        ))}
      </g>
      <circle cx="24" cy="24" r="3.5" fill="#e89c59" />
    </svg>
  );
}
